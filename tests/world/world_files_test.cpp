/*
 * Checks how the editor's world file is saved and loaded, and how the grid loader clears the
 * world. Each test fills the object table with Place or writes a file with PutEditorWorld or
 * PutLines, runs SaveDevWorld or LoadDevWorld, then compares the object table, world and flow
 * fields, the written lines, stderr and the editor notices. A record is seven lines (TILE, type,
 * x, y, width, height, layer), and the file ends with ENGINETILEINFOEND. A failed save or load is
 * written to stderr with an "orbix: " prefix and also leaves a kFailed notice. A failed save also
 * sets currentLevel to 0.
 */
#include "world/world_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/base/unprivileged_user.h"
#include "runtime/draw/quads.h"
#include "world/editor_notice.h"
#include "world/object_ids.h"
#include "world_fixture.h"
#include "support/test_system.h"

namespace {

using Lines = std::vector<std::string>;

// Adds nothing to WorldFixture, so every test starts from its SetUp: a 1280 x 800 design on a
// screen of the same size, ten object slots and six tile types.
class EditorWorldTest : public WorldFixture {};

TEST_F(EditorWorldTest, EmptyWorldSavesAsTheEndMarkerAndLoadsEmpty) {
  // A stale topLayer of 20 shows that loading a world with no records sets it to 0 instead of
  // keeping the old value.
  engine.world.topLayer = 20;
  SaveDevWorld();
  // lastObject starts at -1 after the fixture, so the save writes no records, only the end marker.
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.dll"), Lines{"ENGINETILEINFOEND"});
  LoadDevWorld();
  EXPECT_EQ(engine.world.lastObject, -1);
  EXPECT_EQ(engine.world.topLayer, 0);
  EXPECT_EQ(engine.flow.currentLevel, 1);
  EXPECT_EQ(engine.flow.loadedLevel, 1);
}

TEST_F(EditorWorldTest, PlacedObjectsAreWrittenAsRoundedRecords) {
  Place(3, 10, 20, 0);
  engine.objects[0].width = engine.objects[0].height = 32;
  // Sizes are set by hand after Place so that the save has to round them: 64.4 is written as 64
  // and 10.6 as 11, with no scaling because the screen equals the design.
  Place(0, -16, 400, 5);
  engine.objects[1].width = 64.4f;
  engine.objects[1].height = 10.6f;
  SaveDevWorld();
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.dll"),
            (Lines{"TILE", "3", "10", "20", "32", "32", "0", "TILE", "0", "-16", "400", "64", "11",
                   "5", "ENGINETILEINFOEND"}));
}

TEST_F(EditorWorldTest, LoadFillsObjectsFromTheirTypesAndTheFile) {
  // Giving type 2 the banner id makes the load clear levelInMotion and copy the type's
  // globalScrollH into worldScrollH.
  engine.tileTypes[2].id = object_id::kIntroBanner;  // an intro banner holds the level still
  engine.tileTypes[2].globalScrollH = 1.5f;
  // Type 4's useLayerScroll is expected to set the world's layerScrollUsed, and its postEffect to
  // be copied onto the loaded object.
  engine.tileTypes[4].useLayerScroll = 1;
  engine.tileTypes[4].postEffect = "GLOW";
  engine.sim.levelInMotion = true;
  PutEditorWorld({Record(2, 10, 20, 30, 40, 3), Record(4, 50, 60, 70, 80, 7)});
  LoadDevWorld();
  ASSERT_EQ(engine.world.lastObject, 1);
  EXPECT_EQ(engine.world.redoTop, 1);
  EXPECT_EQ(engine.world.topLayer, 7);
  const WorldObject& banner = engine.objects[0];
  EXPECT_EQ(banner.type, 2);
  EXPECT_EQ(banner.x, 10);
  EXPECT_EQ(banner.y, 20);
  EXPECT_FLOAT_EQ(banner.width, 30);
  // The height from the file goes into baseHeight.
  EXPECT_FLOAT_EQ(banner.baseHeight, 40);
  EXPECT_EQ(banner.layer, 3);
  EXPECT_EQ(banner.hp, 12);
  EXPECT_EQ(engine.sim.levelInMotion, 0);
  EXPECT_FLOAT_EQ(engine.world.worldScrollH, 1.5f);
  EXPECT_EQ(engine.world.layerScrollUsed, 1);
  EXPECT_EQ(engine.objects[1].postEffect, "GLOW");
  EXPECT_EQ(engine.typeTemplates[4].hp, 14);
  EXPECT_EQ(engine.flow.currentLevel, 1);
  EXPECT_EQ(engine.flow.loadedLevel, 1);
}

TEST_F(EditorWorldTest, TopLayerIsTheHighestLayerOfTheNewWorld) {
  engine.world.topLayer = 20;
  // The layers are 7 and then 2, so topLayer becomes the highest layer in the file, not the last
  // one and not the old 20.
  PutEditorWorld({Record(0, 0, 0, 8, 8, 7), Record(1, 0, 0, 8, 8, 2)});
  LoadDevWorld();
  EXPECT_EQ(engine.world.topLayer, 7);
}

// F6 without a world file: the world the designer sees stays, and they are told why.
TEST_F(EditorWorldTest, MissingFileLeavesTheWorldAsItWasAndSaysWhy) {
  PutEditorWorld({Record(0, 0, 0, 8, 8, 3), Record(1, 5, 5, 8, 8, 0)});
  LoadDevWorld();
  // The first load gives a world to keep; removing the file makes the second load fail.
  std::filesystem::remove(dir.Path() + "FDEVWORLD.dll");
  engine.flow.currentLevel = engine.flow.loadedLevel = 4;
  // The quad is kept so the test can show that a failed load leaves the objects' quads alone.
  const int quad = engine.objects[0].quad;
  testing::internal::CaptureStderr();
  LoadDevWorld();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.world.lastObject, 1);
  EXPECT_EQ(engine.world.topLayer, 3);
  EXPECT_TRUE(QuadExists(quad)) << "the objects keep their quads";
  EXPECT_EQ(engine.flow.currentLevel, 4);
  EXPECT_EQ(engine.flow.loadedLevel, 4);
  EXPECT_NE(said.find("Not loaded: "), std::string::npos) << said;
  EXPECT_NE(said.find("FDEVWORLD.dll: No such file or directory"), std::string::npos) << said;
  ASSERT_FALSE(EditorNoticeLines().empty());
  EXPECT_EQ(EditorNoticeLines().back().kind, NoticeKind::kFailed);
  // The stderr line is exactly the notice text with the "orbix: " prefix and a newline.
  EXPECT_EQ("orbix: " + EditorNoticeLines().back().text + "\n", said);
}

// Every F11 and F6 says how it went, with the file and the number of objects.
TEST_F(EditorWorldTest, SavesAndLoadsSayWhatTheyDid) {
  Place(4, 40, 50, 1);
  Place(3, 60, 50, 1);
  testing::internal::CaptureStderr();
  SaveDevWorld();
  LoadDevWorld();
  // Cutting the table back to slot 0 makes the third message use the singular "1 object".
  engine.world.lastObject = 0;
  SaveDevWorld();
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string file = dir.Path() + "FDEVWORLD.dll";
  EXPECT_EQ(said, "orbix: Saved " + file + ": 2 objects\norbix: Loaded " + file +
                      ": 2 objects\norbix: Saved " + file + ": 1 object\n");
  ASSERT_EQ(EditorNoticeLines().size(), 3u);
  EXPECT_EQ(EditorNoticeLines()[0].text, "Saved " + file + ": 2 objects");
}

TEST_F(EditorWorldTest, LineEndsOfEveryKindReadAlike) {
  // Covers CR LF, LF, CR alone and a NUL byte; the trace shows the first byte's value (13, 10, 13,
  // 0).
  for (const std::string& end : Lines{"\r\n", "\n", "\r", std::string(1, '\0')}) {
    SCOPED_TRACE(static_cast<int>(end[0]));
    std::string bytes;
    for (const std::string& line : WorldLines({Record(1, 5, 6, 7, 8, 2)})) bytes += line + end;
    dir.Put("FDEVWORLD.dll", bytes);
    LoadDevWorld();
    ASSERT_EQ(engine.world.lastObject, 0);
    EXPECT_EQ(engine.objects[0].type, 1);
    EXPECT_EQ(engine.objects[0].y, 6);
    EXPECT_EQ(engine.objects[0].layer, 2);
  }
}

TEST_F(EditorWorldTest, AFileEndingInsideARecordReadsTheMissingLinesAsZero) {
  // The file stops after the type line. The stale x of 99 and layer of 9 below show that the
  // missing fields become zero and are not left as they were.
  PutLines(dir, "FDEVWORLD.dll", {"TILE", "3"});
  engine.objects[0].x = 99;
  engine.objects[0].layer = 9;
  LoadDevWorld();
  ASSERT_EQ(engine.world.lastObject, 0);
  const WorldObject& o = engine.objects[0];
  EXPECT_EQ(o.type, 3);
  EXPECT_EQ(o.x, 0);
  EXPECT_EQ(o.y, 0);
  EXPECT_FLOAT_EQ(o.width, 0);
  EXPECT_EQ(o.layer, 0);
}

TEST_F(EditorWorldTest, AnUnknownMarkerRewritesTheObjectCountedLast) {
  // The false argument leaves out the end marker, so the JUNK record follows the first record
  // directly.
  Lines lines = WorldLines({Record(1, 5, 5, 8, 8, 1)}, false);
  for (const std::string& line : Lines{"JUNK", "2", "9", "9", "8", "8", "4"}) {
    lines.push_back(line);
  }
  lines.push_back("ENGINETILEINFOEND");
  PutLines(dir, "FDEVWORLD.dll", lines);
  LoadDevWorld();
  // The JUNK record overwrites slot 0 instead of taking slot 1, so lastObject stays 0.
  ASSERT_EQ(engine.world.lastObject, 0);
  EXPECT_EQ(engine.objects[0].type, 2);
  EXPECT_EQ(engine.objects[0].x, 9);
  EXPECT_EQ(engine.objects[0].layer, 4);
}

TEST_F(EditorWorldTest, SaveThenLoadGivesTheSameWorldAtTheDesignResolution) {
  PutEditorWorld({Record(0, 100, 100, 64, 64, 0), Record(1, 640, 400, 32, 32, 2)});
  LoadDevWorld();
  // On a screen the size of the design, x moves from 640 to 688. fx is kept equal to x so that
  // both fields agree on the move.
  engine.objects[1].x += 48;
  engine.objects[1].fx = static_cast<float>(engine.objects[1].x);
  Place(2, 200, 300, 3);
  std::vector<WorldObject> before(engine.objects.begin(), engine.objects.begin() + 3);
  SaveDevWorld();
  LoadDevWorld();
  ASSERT_EQ(engine.world.lastObject, 2);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const WorldObject& o = engine.objects[i];
    EXPECT_EQ(o.type, before[i].type);
    EXPECT_EQ(o.x, before[i].x);
    EXPECT_EQ(o.y, before[i].y);
    EXPECT_FLOAT_EQ(o.width, before[i].width);
    EXPECT_FLOAT_EQ(o.height, before[i].height);
    EXPECT_EQ(o.layer, before[i].layer);
  }
}

TEST_F(EditorWorldTest, SaveWritesDesignPixelsOnALetterboxedScreen) {
  Screen(1280, 1024);  // 1.25: scale 1.00 x 0.90, letterbox 152
  PutEditorWorld({Record(0, 100, 100, 64, 64, 0), Record(1, 640, 400, 32, 32, 2),
                  Record(3, 7, 13, 50, 50, 1)});
  LoadDevWorld();
  // The design y of 100 scaled by 0.9 is 90, and the letterbox of 152 makes it 242 on screen.
  ASSERT_EQ(engine.objects[0].y, 242);
  engine.objects[1].x += 48;  // shifted in the editor
  engine.objects[1].fx = static_cast<float>(engine.objects[1].x);
  Place(2, 200, 300, 3);  // placed at a screen position
  std::vector<WorldObject> before(engine.objects.begin(), engine.objects.begin() + 4);

  SaveDevWorld();
  Lines saved = TakeLines(dir, "FDEVWORLD.dll");
  ASSERT_EQ(saved.size(), 29u);
  EXPECT_EQ(Lines(saved.begin(), saved.begin() + 7), Record(0, 100, 100, 64, 64, 0));
  EXPECT_EQ(Lines(saved.begin() + 7, saved.begin() + 14), Record(1, 688, 400, 32, 32, 2));
  EXPECT_EQ(Lines(saved.begin() + 14, saved.begin() + 21), Record(3, 7, 13, 50, 50, 1));
  // The screen y of 300 minus 152 is 148, and 148 / 0.9 = 164.4, which is written as 164. The
  // width of 8 is the brush's 8 x 8 design size.
  EXPECT_EQ(Lines(saved.begin() + 21, saved.begin() + 28), Record(2, 200, 164, 8, 8, 3))
      << "placed at the brush's size, saved at the brush's design size";

  LoadDevWorld();
  ASSERT_EQ(engine.world.lastObject, 3);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const WorldObject& o = engine.objects[i];
    EXPECT_EQ(o.x, before[i].x);
    EXPECT_EQ(o.y, before[i].y);
    // A size that is not a whole number of design pixels comes back to within one.
    EXPECT_NEAR(o.width, before[i].width, engine.screen.desktopScaleX / 2);
    EXPECT_NEAR(o.height, before[i].height, engine.screen.desktopScaleY / 2);
  }
  // The design height of 64 times the 0.9 scale gives 57.6 screen pixels.
  EXPECT_FLOAT_EQ(engine.objects[0].height, 57.6f);

  // Saving the reloaded world again writes the same file: nothing drifts.
  SaveDevWorld();
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.dll"), saved);
}

TEST_F(EditorWorldTest, ASaveThatCannotBeCreatedSendsTheGameToTheTitleAndSaysWhy) {
  // A plain file stands where the save path needs a folder, so the world file cannot be created.
  dir.Put("plain", "a file where the folder should be");
  engine.config.developePath = dir.Path() + "plain/DEV/";
  engine.flow.currentLevel = 3;
  testing::internal::CaptureStderr();
  SaveDevWorld();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(engine.flow.currentLevel, 0);
  EXPECT_EQ(said, "orbix: Not saved: " + dir.Path() + "plain/DEV/FDEVWORLD.dll: " + dir.Path() +
                      "plain is not a folder\n");
  EXPECT_EQ(EditorNoticeLines().back().kind, NoticeKind::kFailed);
}

// A development folder that is not there yet is made, and said so, as is the save.
TEST_F(EditorWorldTest, ASaveMakesTheMissingDevelopmentFolder) {
  // With appDirectory set, the messages give the path relative to it: DEV/Worlds, with the
  // backslashes written as slashes.
  engine.paths.appDirectory = dir.Path();
  engine.config.developePath = dir.Path() + "DEV\\Worlds\\";
  Place(4, 40, 50, 1);
  testing::internal::CaptureStderr();
  SaveDevWorld();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(TakeLines(dir, "DEV/Worlds/FDEVWORLD.dll"), WorldLines({Record(4, 40, 50, 8, 8, 1)}));
  EXPECT_EQ(said,
            "orbix: Made the folder DEV/Worlds\norbix: Saved DEV/Worlds/FDEVWORLD.dll: 1 object\n");
  // A save that succeeds clears the unsaved flag.
  EXPECT_EQ(engine.editor.editorUnsaved, 0);
}

// F11 by a user who is not root: a world file made read-only (or a directory that takes no
// new file) fails the save as a file that cannot be created does. The old file stays, the
// game goes to the title, and the work still counts as unsaved.
TEST_F(EditorWorldTest, AWorldFileTheUserMayNotWriteIsNotReplaced) {
  const struct {
    const char* name;
    bool directoryWritable;
    bool fileThere;
    bool fileWritable;
    bool saved;
  } cases[] = {
      {"read-only world file", true, true, false, false},
      {"read-only world file in a read-only directory", false, true, false, false},
      {"no world file in a read-only directory", false, false, false, false},
      {"writable world file", true, true, true, true},
  };
  const Lines old = WorldLines({Record(0, 1, 1, 8, 8, 0)});
  const Lines placed = WorldLines({Record(4, 40, 50, 8, 8, 1)});
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string folder = "dev" + std::to_string(i);
    dir.MakeDirectory(folder);
    if (c.fileThere) PutLines(dir, folder + "/FDEVWORLD.dll", old);
    // The scratch directory is handed over before the modes are set, so the permission bits apply
    // to the unprivileged user who runs the save.
    GiveToUnprivilegedUser(dir.Path());
    if (c.fileThere)
      SetFileMode((dir.Path() + folder + "/FDEVWORLD.dll").c_str(), c.fileWritable ? 0644 : 0444);
    SetFileMode((dir.Path() + folder).c_str(), c.directoryWritable ? 0755 : 0555);
    engine.config.developePath = dir.Path() + folder + "\\";
    // Emptying the table means each case saves exactly the one object placed below.
    engine.world.lastObject = -1;
    Place(4, 40, 50, 1);
    engine.flow.currentLevel = 1;
    engine.editor.editorUnsaved = true;

    // The result packs two values. A save that succeeds keeps level 1 and clears the unsaved flag,
    // giving 10. A failed save sets level 0 and keeps the flag, giving 1.
    int result = RunAsUnprivilegedUser([] {
      SaveDevWorld();
      return engine.flow.currentLevel * 10 + engine.editor.editorUnsaved;
    });
    // Making the folder writable again lets the checks below read the file and lets the next case
    // run.
    SetFileMode((dir.Path() + folder).c_str(), 0755);
    EXPECT_EQ(result, c.saved ? 10 : 1) << c.name << ": level * 10 + unsaved";
    if (c.fileThere) {
      EXPECT_EQ(TakeLines(dir, folder + "/FDEVWORLD.dll"), c.saved ? placed : old) << c.name;
    } else {
      EXPECT_FALSE(FileExists(dir, folder + "/FDEVWORLD.dll")) << c.name;
    }
  }
}

TEST_F(EditorWorldTest, ASaveReplacesTheOldWorldWhole) {
  PutEditorWorld({Record(0, 1, 1, 8, 8, 0), Record(1, 2, 2, 8, 8, 0), Record(2, 3, 3, 8, 8, 0)});
  // There is no load first, so Place puts the object in slot 0 and the save writes only that one
  // record.
  Place(4, 40, 50, 1);
  SaveDevWorld();
  EXPECT_EQ(TakeLines(dir, "FDEVWORLD.dll"),
            (Lines{"TILE", "4", "40", "50", "8", "8", "1", "ENGINETILEINFOEND"}));
  std::vector<std::string> leftovers;
  // The folder listing shows that no temporary or backup file is left next to the world file.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    leftovers.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(leftovers, Lines{"FDEVWORLD.dll"});
}

TEST_F(EditorWorldTest, GridFileOnlyClearsTheWorld) {
  PutEditorWorld({Record(0, 1, 1, 8, 8, 0)});
  LoadDevWorld();
  PutLines(dir, "DEVWORLD.dll", {"1", "2", "3"});
  // LoadGridWorld must leave the world empty even when the cell counts are far larger than the
  // three-line file, and also at the most negative int.
  engine.config.mapCellsX = engine.config.mapCellsY =
      2147483647;  // far more cells than the file holds
  LoadGridWorld();
  EXPECT_EQ(engine.world.lastObject, -1);
  engine.config.mapCellsX = engine.config.mapCellsY = -2147483647 - 1;
  LoadGridWorld();
  EXPECT_EQ(engine.world.lastObject, -1);
}

}  // namespace
