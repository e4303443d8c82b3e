// The editor's unsaved work: which commands make it unsaved, and the recovery file the end
// of the program keeps it in.
#include "world/editor_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "engine/level_flow.h"
#include "runtime/base/background_writes.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/input/key_codes.h"
#include "world/editor_notice.h"
#include "world/world_files.h"
#include "world_test_support.h"
#include "support/test_system.h"

namespace {

class EditorRecoveryTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    engine.config.resBaseW = 1280;
    engine.config.resBaseH = 800;
    engine.config.screenWidth = 1280;
    engine.config.screenHeight = 800;
    engine.config.developePath = dir.Path() + "DEV\\";
    engine.config.gameBasePath = dir.Path() + "LEVEL";
    engine.config.levelFileExtension = ".dll";
    engine.flow.currentLevel = engine.flow.loadedLevel = 5;
    dir.MakeDirectory("DEV");
    // The player's data folder, where work the data set refuses goes, is a file here: it
    // takes nothing unless a test makes it a folder (never the tester's own folder).
    dir.Put("player-data", "");
    SetVariable(kDataHomeVariable, dir.Path() + "player-data");
  }
  void TearDown() override {
    UnsetVariable(kDataHomeVariable);
    EditorTest::TearDown();
  }
  // Three placed objects, then saved: nothing unsaved.
  void PlaceThreeAndSave() {
    for (int i = 0; i < 3; ++i) Click(100 + 50 * i, 300);
    SaveDevWorld();
    ASSERT_EQ(engine.editor.editorUnsaved, 0);
  }
  // What KeepUnsavedEditorWork printed on standard error.
  static std::string EndOfProgram() {
    testing::internal::CaptureStderr();
    KeepUnsavedEditorWork();
    return testing::internal::GetCapturedStderr();
  }
  static std::string AtStart() {
    testing::internal::CaptureStderr();
    ReportEditorRecovery();
    return testing::internal::GetCapturedStderr();
  }
  void SetChangeTime(const std::string& name, time_t seconds) {
    SetModifiedTime(dir.Path() + name, seconds);
  }

  ScratchDirectory dir;
};

// A change is whatever alters the world that F11 would write: the set of objects or where
// they are. The layer, the brush, the palette and running the world's behaviours are not.
TEST_F(EditorRecoveryTest, WhatCountsAsAChangeOfTheWorld) {
  const struct {
    const char* what;
    std::function<void()> act;
    bool changes;
  } cases[] = {
      {"a placement", [] { Click(700, 500); }, true},
      {"undo", [] { Tap(key_code::kF2); }, true},
      {"undo then redo",
       [] {
         Tap(key_code::kF2);
         Tap(key_code::kF3);
       },
       true},
      {"redo with nothing to redo", [] { Tap(key_code::kF3); }, false},
      {"F4 removes every object", [] { Tap(key_code::kF4); }, true},
      {"a cursor key shifts the world", [] { Tap(key_code::kRight); }, true},
      {"a shift by a brush of height 0",
       [] {
         engine.typeHeight[4] = 0;
         Tap(key_code::kDown);
       },
       false},
      {"a shift that moves only stretched backgrounds",
       [] {
         for (int i = 0; i <= engine.world.lastObject; ++i) engine.objects[i].stretch = 1;
         Tap(key_code::kRight);
       },
       false},
      {"a click in the palette strip", [] { Click(700, 30); }, false},
      {"the next layer",
       [] {
         Tap(key_code::kPageUp);
         Tap(key_code::kPageDown);
       },
       false},
      {"scrolling the palette",
       [] {
         Tap(key_code::kF8);
         Tap(key_code::kF7);
       },
       false},
      {"the wheel scales the brush",
       [] {
         engine.input.mouseWheel = 3;
         ScaleBrushByWheel();
       },
       false},
      {"the world's behaviours run", [] { Tap(key_code::kPause); }, false},
      {"saving again", [] { Tap(key_code::kF11); }, false},
  };
  for (const auto& c : cases) {
    SetUp();
    PlaceThreeAndSave();
    c.act();
    EXPECT_EQ(engine.editor.editorUnsaved != 0, c.changes) << c.what;
  }
}

TEST_F(EditorRecoveryTest, NothingToUndoOrRemoveChangesNothing) {
  Click(100, 300);
  SaveDevWorld();
  Tap(key_code::kF2);
  EXPECT_EQ(engine.editor.editorUnsaved, 0) << "undo stops at one object";
  Tap(key_code::kF4);
  SaveDevWorld();
  Tap(key_code::kF4);
  EXPECT_EQ(engine.editor.editorUnsaved, 0) << "F4 on an empty world";
}

TEST_F(EditorRecoveryTest, ASaveOrALoadLeavesNothingUnsavedAFailedSaveDoesNot) {
  Click(100, 300);
  EXPECT_EQ(engine.editor.editorUnsaved, 1);
  Tap(key_code::kF11);
  EXPECT_EQ(engine.editor.editorUnsaved, 0);
  Click(200, 300);
  Tap(key_code::kF6);
  EXPECT_EQ(engine.editor.editorUnsaved, 0) << "F6 replaced the world with the saved one";
  EXPECT_EQ(engine.world.lastObject, 0);
  Click(200, 300);
  LoadLevelWorld(dir.Path() + "LEVEL1.dll");
  EXPECT_EQ(engine.editor.editorUnsaved, 0) << "a level load replaces the world too";
  Click(200, 300);
  dir.Put("plain", "a file where the folder should be");
  engine.config.developePath = dir.Path() + "plain\\DEV\\";
  Tap(key_code::kF11);
  EXPECT_EQ(engine.editor.editorUnsaved, 1);
  EXPECT_EQ(engine.flow.currentLevel, 0);
}

TEST_F(EditorRecoveryTest, EndingFromTheEditorKeepsTheUnsavedWorld) {
  PlaceThreeAndSave();
  const std::string saved = dir.Take("DEV/FDEVWORLD.dll");
  Click(700, 500);
  ASSERT_TRUE(WriteWorldFile(dir.Path() + "expected.dll"));

  std::string said = EndOfProgram();
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.recovered.dll"), dir.Take("expected.dll"));
  EXPECT_EQ(TakeLines(dir, "DEV/FDEVWORLD.recovered.dll").size(), 4u * 7 + 1);
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.dll"), saved) << "the world file is the designer's to replace";
  EXPECT_NE(said.find(dir.Path() + "DEV/FDEVWORLD.recovered.dll"), std::string::npos) << said;
  EXPECT_NE(said.find(dir.Path() + "DEV/FDEVWORLD.dll"), std::string::npos) << said;
  EXPECT_EQ(AtStart(), said) << "the next start says the same";
}

// Work placed in the editor and then played with F9 is still unsaved work: ending in the
// game keeps it as well.
TEST_F(EditorRecoveryTest, RecoveryOnlyOfUnsavedWorkInTheEditorOrTheGameAfterIt) {
  const struct {
    const char* what;
    int buildMode;
    bool placed;
  } cases[] = {
      {"saved work in the FREE editor", 1, false},
      {"saved work, then the game", 0, false},
      {"the game, after editing", 0, true},
      {"the FREE editor, after editing", 1, true},
  };
  for (const auto& c : cases) {
    SetUp();
    PlaceThreeAndSave();
    if (c.placed) Click(700, 500);
    engine.config.buildMode = c.buildMode;
    EXPECT_EQ(EndOfProgram().empty(), !c.placed) << c.what;
    EXPECT_EQ(FileExists(dir, "DEV/FDEVWORLD.recovered.dll"), c.placed) << c.what;
  }
}

// A recovery file nobody has taken over yet (newer than the world file) is kept as a backup
// before the next one replaces it; a stale one is simply replaced.
TEST_F(EditorRecoveryTest, AnEarlierRecoveryStillPendingIsKeptAsABackup) {
  PlaceThreeAndSave();
  dir.Put("DEV/FDEVWORLD.recovered.dll", "earlier work");
  SetChangeTime("DEV/FDEVWORLD.dll", 1000);
  SetChangeTime("DEV/FDEVWORLD.recovered.dll", 2000);
  Click(700, 500);
  EndOfProgram();
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.recovered.dll.bak"), "earlier work");
  EXPECT_EQ(TakeLines(dir, "DEV/FDEVWORLD.recovered.dll").size(), 4u * 7 + 1);

  dir.Put("DEV/FDEVWORLD.recovered.dll.bak", "untouched");
  SetChangeTime("DEV/FDEVWORLD.recovered.dll", 500);
  Click(750, 500);
  EndOfProgram();
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.recovered.dll.bak"), "untouched");
  EXPECT_EQ(TakeLines(dir, "DEV/FDEVWORLD.recovered.dll").size(), 5u * 7 + 1);
}

TEST_F(EditorRecoveryTest, ARecoveryThatCannotBeWrittenIsReportedWithTheReason) {
  Click(700, 500);
  dir.Put("plain", "a file where the folder should be");
  engine.config.developePath = dir.Path() + "plain\\DEV\\";
  std::string said = EndOfProgram();
  EXPECT_EQ(said, "orbix: the editor's unsaved world could not be written to " + dir.Path() +
                      "plain/DEV/FDEVWORLD.recovered.dll: " + dir.Path() +
                      "plain is not a folder\n");
}

// Refused where it was promised, the work goes to the player's data folder, and that is the
// place named; the next start names it again.
TEST_F(EditorRecoveryTest, ARecoveryRefusedInTheDataSetIsKeptInThePlayersDataFolder) {
  Click(700, 500);
  dir.Put("plain", "a file where the folder should be");
  engine.config.developePath = dir.Path() + "plain\\DEV\\";
  SetVariable(kDataHomeVariable, dir.Path() + "home");
  const std::string said = EndOfProgram();
  const std::string kept = dir.Path() + "home/orbix-recovered/FDEVWORLD.recovered.dll";
  EXPECT_EQ(said, "orbix: the editor's unsaved world could not be written to " + dir.Path() +
                      "plain/DEV/FDEVWORLD.recovered.dll: " + dir.Path() +
                      "plain is not a folder\n" + "orbix: the editor's unsaved world is kept in " +
                      kept + "\n" + "orbix: to go on with it, copy it over " + dir.Path() +
                      "plain/DEV/FDEVWORLD.dll and press F6 in the editor\n");
  EXPECT_EQ(TakeLines(dir, "home/orbix-recovered/FDEVWORLD.recovered.dll").size(), 1u * 7 + 1);
  EXPECT_EQ(engine.editor.editorUnsaved, 0);
  EXPECT_NE(AtStart().find("kept in " + kept), std::string::npos);
}

// The development folder may be gone (a fresh data set, or removed while the program ran):
// the recovery makes it, as F11 does.
TEST_F(EditorRecoveryTest, TheRecoveryMakesAMissingDevelopmentFolder) {
  Click(700, 500);
  engine.config.developePath = dir.Path() + "NEWDEV\\";
  EndOfProgram();
  EXPECT_EQ(TakeLines(dir, "NEWDEV/FDEVWORLD.recovered.dll").size(), 1u * 7 + 1);
}

// Every load that would replace unsaved work keeps it first and says so, on standard error
// and on screen; F6, a level change and a level reloaded under --watch alike.
TEST_F(EditorRecoveryTest, ALoadKeepsTheUnsavedWorldFirst) {
  PutLines(dir, "LEVEL1.dll", {"TILE", "1", "0", "0", "8", "8", "0", "ENGINETILEINFOEND"});
  const struct {
    const char* what;
    std::function<void()> load;
  } cases[] = {
      {"F6", [] { Tap(key_code::kF6); }},
      {"a level change",
       [] {
         engine.flow.currentLevel = 1;
         LoadLevelIfChanged();
       }},
  };
  for (const auto& c : cases) {
    SetUp();
    PlaceThreeAndSave();
    Click(700, 500);
    ASSERT_TRUE(WriteWorldFile(dir.Path() + "expected.dll"));
    std::string said;
    testing::internal::CaptureStderr();
    c.load();
    said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dir.Take("DEV/FDEVWORLD.recovered.dll"), dir.Take("expected.dll")) << c.what;
    EXPECT_NE(said.find("unsaved world is kept in " + dir.Path() + "DEV/FDEVWORLD.recovered.dll"),
              std::string::npos)
        << c.what << ": " << said;
    const std::vector<NoticeLine> shown = EditorNoticeLines();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [this](const NoticeLine& line) {
      return line.text == "Unsaved world kept in " + dir.Path() + "DEV/FDEVWORLD.recovered.dll";
    })) << c.what;
  }
}

// When the unsaved work cannot be kept, F6 does not replace it: the designer is told why and
// what to do. An emptied world (F4) is no work to keep.
TEST_F(EditorRecoveryTest, F6DoesNotLoadOverWorkThatCannotBeKept) {
  PlaceThreeAndSave();
  Click(700, 500);
  dir.Put("DEV/FDEVWORLD.recovered.dll/in-the-way", "a folder where the recovery should go");
  testing::internal::CaptureStderr();
  Tap(key_code::kF6);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.world.lastObject, 3) << "the placed object is still there";
  EXPECT_EQ(engine.editor.editorUnsaved, 1);
  EXPECT_NE(said.find("Not loaded: " + dir.Path() +
                      "DEV/FDEVWORLD.dll: the unsaved world could "
                      "not be kept in " +
                      dir.Path() + "DEV/FDEVWORLD.recovered.dll: "),
            std::string::npos)
      << said;
  EXPECT_EQ(EditorNoticeLines().back().kind, NoticeKind::kFailed);

  Tap(key_code::kF4);
  testing::internal::CaptureStderr();
  Tap(key_code::kF6);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.world.lastObject, 2) << "F4 dropped the work: F6 loads";
}

// The game goes on: a level change loads even when the work cannot be kept, and says so
// with the reason.
TEST_F(EditorRecoveryTest, ALevelChangeSaysWhenTheWorkCouldNotBeKept) {
  PutLines(dir, "LEVEL0.dll", {"TILE", "1", "0", "0", "8", "8", "0", "ENGINETILEINFOEND"});
  Click(700, 500);
  dir.Put("DEV/FDEVWORLD.recovered.dll/in-the-way", "a folder where the recovery should go");
  engine.flow.currentLevel = 0;
  testing::internal::CaptureStderr();
  LoadLevelIfChanged();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.flow.loadedLevel, 0);
  EXPECT_EQ(engine.world.lastObject, -1)
      << "the level replaced the world (its type has no picture here)";
  EXPECT_NE(said.find("orbix: Loading " + dir.Path() +
                      "LEVEL0.dll: the unsaved world could not "
                      "be kept in " +
                      dir.Path() + "DEV/FDEVWORLD.recovered.dll: "),
            std::string::npos)
      << said;
}

TEST_F(EditorRecoveryTest, TheStartNoticeLastsWhileTheRecoveryIsNewerThanTheWorldFile) {
  EXPECT_EQ(AtStart(), "") << "no recovery file";
  dir.Put("DEV/FDEVWORLD.recovered.dll", "ENGINETILEINFOEND\r\n");
  EXPECT_NE(AtStart(), "") << "no world file at all";
  dir.Put("DEV/FDEVWORLD.dll", "ENGINETILEINFOEND\r\n");
  SetChangeTime("DEV/FDEVWORLD.dll", 1000);
  SetChangeTime("DEV/FDEVWORLD.recovered.dll", 2000);
  EXPECT_NE(AtStart(), "");
  SetChangeTime("DEV/FDEVWORLD.dll", 3000);
  EXPECT_EQ(AtStart(), "") << "the world file was saved or replaced since";
}

// F6 loads the world file, never the recovery file.
TEST_F(EditorRecoveryTest, F6LoadsTheWorldFileNotTheRecovery) {
  PlaceThreeAndSave();
  Click(700, 500);
  EndOfProgram();
  Tap(key_code::kF6);
  EXPECT_EQ(engine.world.lastObject, 2);
}

}  // namespace

namespace {

// The editor with the background writer running and a write ahead of all others that does
// not end until the test lets it: a disk that stopped answering.
class EditorWithHangingWriterTest : public EditorRecoveryTest {
 protected:
  void HangTheWriter() {
    StartBackgroundWriter();
    QueueWrite([this] {
      std::unique_lock<std::mutex> hold(lock_);
      answers_.wait(hold, [this] { return answering_; });
      return WriteOutcome{true, ""};
    });
  }
  void Answer() {
    std::lock_guard<std::mutex> hold(lock_);
    answering_ = true;
    answers_.notify_all();
  }
  void TearDown() override {
    Answer();
    EXPECT_TRUE(StopBackgroundWriter(60000));
    EditorRecoveryTest::TearDown();
  }
  bool Shown(const std::string& text) {
    const std::vector<NoticeLine> shown = EditorNoticeLines();
    return std::any_of(shown.begin(), shown.end(),
                       [&](const NoticeLine& line) { return line.text.find(text) == 0; });
  }

 private:
  std::mutex lock_;
  std::condition_variable answers_;
  bool answering_ = false;
};

// F11 takes the world as it is and lets the editor go on; only the world it wrote counts as
// saved once the write has ended.
TEST_F(EditorWithHangingWriterTest, ASaveUnderWayLeavesTheEditorFreeAndSavesTheWorldAsItWas) {
  PlaceThreeAndSave();
  HangTheWriter();
  Click(700, 500);
  ASSERT_TRUE(WriteWorldFile(dir.Path() + "expected.dll"));
  Tap(key_code::kF11);
  EXPECT_EQ(engine.editor.editorUnsaved, 1) << "saved before the disk answered";
  EXPECT_EQ(TakeLines(dir, "DEV/FDEVWORLD.dll").size(), 3u * 7 + 1);
  Click(800, 500);

  Answer();
  ASSERT_TRUE(FinishWrites(60000));
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.dll"), dir.Take("expected.dll"));
  EXPECT_EQ(engine.editor.editorUnsaved, 1)
      << "the object placed while it was written is not saved";
  EXPECT_TRUE(Shown("Saved "));
  Tap(key_code::kF11);
  ASSERT_TRUE(FinishWrites(60000));
  EXPECT_EQ(engine.editor.editorUnsaved, 0);
  EXPECT_EQ(TakeLines(dir, "DEV/FDEVWORLD.dll").size(), 5u * 7 + 1);
}

// The end does not wait on a save that hangs: the work goes to the recovery file beside it.
TEST_F(EditorWithHangingWriterTest, TheEndKeepsTheWorkWhileASaveHangs) {
  PlaceThreeAndSave();
  const std::string saved = dir.Take("DEV/FDEVWORLD.dll");
  HangTheWriter();
  Click(700, 500);
  Tap(key_code::kF11);
  ASSERT_TRUE(WriteWorldFile(dir.Path() + "expected.dll"));
  const std::string said = EndOfProgram();
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.recovered.dll"), dir.Take("expected.dll"));
  EXPECT_NE(said.find("kept in " + dir.Path() + "DEV/FDEVWORLD.recovered.dll"), std::string::npos)
      << said;
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.dll"), saved);
}

// F6 over unsaved work waits for the work to be kept, with the world as it was meanwhile,
// and then loads.
TEST_F(EditorWithHangingWriterTest, F6LoadsOnceTheUnsavedWorkIsKept) {
  PlaceThreeAndSave();
  HangTheWriter();
  Click(700, 500);
  ASSERT_TRUE(WriteWorldFile(dir.Path() + "expected.dll"));
  Tap(key_code::kF6);
  Tap(key_code::kF6);
  EXPECT_EQ(engine.world.lastObject, 3) << "loaded before the work was kept";
  EXPECT_TRUE(Shown("Keeping the unsaved world before loading"));

  Answer();
  ASSERT_TRUE(FinishWrites(60000));
  EXPECT_EQ(dir.Take("DEV/FDEVWORLD.recovered.dll"), dir.Take("expected.dll"));
  EXPECT_EQ(engine.world.lastObject, 2) << "the saved world was not loaded";
  EXPECT_EQ(engine.editor.editorUnsaved, 0);
  EXPECT_TRUE(Shown("Loaded "));
}

}  // namespace
