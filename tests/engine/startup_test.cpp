/*
 * Tests for PrepareEngine's start-up. Each test writes a keyed-record configuration chain into a
 * scratch directory: ini.txt names app.txt, app.txt names paths.txt, and paths.txt names the
 * codecs, map and gui files. It then runs PrepareEngine under RunUntilProgramEnd, which reports
 * whether the program ended and which message boxes it showed, and checks the engine state left
 * behind. All cases in a test share one scratch directory and one engine, so a test that changes
 * files restores them, and it closes windows and display between cases.
 */
#include "engine/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "config/config_files.h"
#include "runtime/input/pointer.h"
#include "runtime/process/program_end_catcher.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "runtime/sound/sound_clips.h"
#include "runtime/sound/wave_bytes.h"
#include "sim/media_calls.h"
#include "sim/weapons.h"
#include "state/engine_state.h"
#include "support/test_system.h"

namespace {

// A small but complete configuration chain, as a data directory made on Windows holds it.
class StartupTest : public testing::Test {
 protected:
  // The chain is written afresh for every test, and each file is reached only through the key that
  // names it in the file before it. Removing one file therefore stops start-up at that link.
  StartupTest() {
    // Sound clips are the process's: an earlier test's would look loaded by this one.
    CloseSoundOutput();
    // The paths are spelled with backslashes, as a data directory made on Windows holds them, even
    // where the tests run elsewhere.
    Write("_DATA/ini.txt", {{"DEFAULTINISCRIPT", "_DATA\\app.txt"}});
    Write("_DATA/app.txt", {{"WINDOWMODE", "2"},
                            {"RESBASEW", "1024"},
                            {"RESBASEH", "640"},
                            {"WIDTH", "800"},
                            {"HEIGHT", "600"},
                            {"NAME", "orBix test"},
                            {"APPINIFILE", "_DATA\\paths.txt"}});
    Write("_DATA/paths.txt", {{"GFXPATH", "_DATA\\gfx\\"},
                              {"SNDPATH", "_DATA\\snd\\"},
                              {"MAPENV", "_DATA\\map.txt"},
                              {"DEVELOPEPATH", "_DATA\\dev\\"},
                              {"DESCRIPTOR", "_DATA\\desc\\"},
                              {"TILEINI", "_DATA\\tiles.txt"},
                              {"GUIINI", "_DATA\\gui.txt"},
                              {"CODECS", "_DATA\\codecs.txt"},
                              {"THEGAME", "_DATA\\LEVEL"}});
    Write("_DATA/codecs.txt", {{"GFXCODEC", ".png"}, {"SOUNDCODEC", ".wav"}});
    Write("_DATA/map.txt",
          {{"TILEFILE", "_DATA\\gfxlist.txt"}, {"TILESIZE", "32"}, {"WORLDOBJECTS", "100"}});
    // codecs.txt and gui.txt are optional. OptionalFilesMayBeMissing deletes them and expects
    // start-up to carry on with start values.
    Write("_DATA/gui.txt", {{"GUITOP", "700"}, {"GUIOBJECTSIZE", "40"}});
  }
  // Every successful start-up opens a display and, in some window modes, a window. Closing both
  // here keeps the next test from inheriting them.
  ~StartupTest() override {
    CloseAllWindows();
    CloseDisplay();
  }
  void Write(const std::string& file, const KeyedRecords& records) {
    scratch_.Put(file, KeyedText(records));
  }
  // The credits file marks a start-up that ran to its end. Take returns "<missing>" for an absent
  // file, so the missing-file cases expect false.
  bool CreditsWritten() { return scratch_.Take("COPYRIGHT.txt") != "<missing>"; }
  ScratchDirectory scratch_;
  WorkingDirectoryChange inside_{scratch_.Path()};
};

TEST_F(StartupTest, ReadsTheWholeChainAndLeavesLevelZeroPending) {
  // ended false means PrepareEngine returned normally instead of ending the program through a box.
  EXPECT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);

  const std::string& app = engine.paths.appDirectory;
  ASSERT_FALSE(app.empty());
  // The application directory keeps its trailing backslash, so iniFilePath, built from app +
  // "\\_DATA\\ini.txt", holds a doubled separator.
  EXPECT_EQ(app.back(), '\\');
  EXPECT_EQ(engine.paths.iniFilePath, app + "\\_DATA\\ini.txt");
  EXPECT_EQ(engine.config.appIniScriptPath, "_DATA\\app.txt");
  EXPECT_EQ(engine.config.appPathsFile, "_DATA\\paths.txt");
  EXPECT_EQ(engine.config.windowTitle, "orBix test");
  EXPECT_EQ(engine.config.resBaseW, 1024.0f);
  EXPECT_EQ(engine.config.screenDepth, 8) << "absent keys keep their start values";
  EXPECT_EQ(engine.config.gfxPath, app + "_DATA\\gfx\\");
  EXPECT_EQ(engine.config.mapIniPath, app + "_DATA\\map.txt");
  EXPECT_EQ(engine.config.gameBasePath, app + "_DATA\\LEVEL");
  // Neither the level extension nor a music codec appears in any written file, so these are start
  // values. codecs.txt sets only GFXCODEC and SOUNDCODEC.
  EXPECT_EQ(engine.config.levelFileExtension, ".dll");
  EXPECT_EQ(engine.config.gfxCodec, ".png");
  EXPECT_EQ(engine.config.musicCodec, "");
  EXPECT_EQ(engine.config.tileFile, "_DATA\\gfxlist.txt");
  EXPECT_EQ(engine.config.tileSize, 32);
  EXPECT_EQ(engine.config.worldObjects, 100);
  EXPECT_EQ(engine.config.guiTop, 700);
  EXPECT_EQ(engine.config.guiObjectSize, 40);
  // Desktop scale is measured while the design resolution is still 1 x 1.
  EXPECT_EQ(engine.screen.desktopScaleX, static_cast<float>(DesktopPixelWidth(0)));
  // The paths file set both levels to 0; start-up then makes level 0 pending.
  EXPECT_EQ(engine.flow.loadedLevel, -1);
  EXPECT_EQ(engine.flow.currentLevel, 0);
  EXPECT_TRUE(CreditsWritten());
}

// A full screen takes the desktop's size, a window the size it was given; both start with
// the pointer at their centre. Other modes open no screen.
// Loading a level's sound is the presentation's, above the simulation: start-up hands the
// loader to the simulation, whose firing update loads the effects while the level has none.
TEST_F(StartupTest, TheFiringUpdateLoadsTheLevelsSoundAfterStartUp) {
  // A short mono wave at 44100 Hz is placed in the sound folder named by SNDPATH. Before the
  // firing update neither the clip nor musicModuleLoaded is set; after one update both are 1.
  const std::vector<uint8_t> shot = MonoWave(44100, Ramp(10, 1));
  scratch_.Put("_DATA/snd/#SHOT.wav", std::string(shot.begin(), shot.end()));
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  ASSERT_EQ(engine.sound.musicModuleLoaded, 0);
  ASSERT_EQ(SoundClipExists(kShotClip), 0);
  UpdateFiring();
  EXPECT_EQ(SoundClipExists(kShotClip), 1);
  EXPECT_EQ(engine.sound.musicModuleLoaded, 1) << "loaded once for the level";
  // Sound clips belong to the process, so they are closed here as well as in the constructor,
  // which keeps this clip from looking loaded in a later test.
  CloseSoundOutput();
}

TEST_F(StartupTest, WindowModeDecidesTheScreenSize) {
  const struct {
    const char* windowMode;
    bool desktopSize;
    int pixelWidth, pixelHeight;
  } cases[] = {{"0", true, 0, 0}, {"1", false, 800, 600}, {"2", false, 0, 0}, {"-1", false, 0, 0}};
  for (const auto& c : cases) {
    // app.txt is rewritten without RESBASEW, RESBASEH or NAME; only the mode changes between
    // cases.
    Write("_DATA/app.txt", {{"WINDOWMODE", c.windowMode},
                            {"WIDTH", "800"},
                            {"HEIGHT", "600"},
                            {"APPINIFILE", "_DATA\\paths.txt"}});
    EXPECT_FALSE(RunUntilProgramEnd(PrepareEngine).ended) << c.windowMode;
    int width = c.pixelWidth, height = c.pixelHeight;
    if (c.desktopSize) {
      EXPECT_EQ(engine.config.screenWidth, static_cast<float>(DesktopPixelWidth(0)));
      width = DesktopPixelWidth(0);
      height = DesktopPixelHeight(0);
    } else {
      EXPECT_EQ(engine.config.screenWidth, 800.0f) << c.windowMode;
    }
    EXPECT_EQ(engine.screen.screenPixelWidth, width) << c.windowMode;
    EXPECT_EQ(engine.screen.screenPixelHeight, height) << c.windowMode;
    // A window of 800 x 600 puts the pointer at 400, 300. A full screen centres it on the
    // desktop's own size.
    EXPECT_EQ(PointerX(), width / 2) << c.windowMode;
    EXPECT_EQ(PointerY(), height / 2) << c.windowMode;
    // Each case closes what it opened, so the next start-up opens a fresh screen.
    CloseAllWindows();
    CloseDisplay();
  }
}

TEST_F(StartupTest, OptionalFilesMayBeMissing) {
  std::filesystem::remove(scratch_.Path() + "_DATA/codecs.txt");
  std::filesystem::remove(scratch_.Path() + "_DATA/gui.txt");
  EXPECT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  EXPECT_EQ(engine.config.gfxCodec, "");
  // 0 is the start value, in place of the 40 that gui.txt would have set.
  EXPECT_EQ(engine.config.guiObjectSize, 0);
  EXPECT_TRUE(CreditsWritten());
}

TEST_F(StartupTest, MissingFilesEndTheProgramWithTheirBox) {
  const struct {
    const char* name;
    const char* removed;
    const char* title;
    std::string text;
  } cases[] = {
      // The path as the system spells it (Windows: "\").
      {"root file", "_DATA/ini.txt", "ZORA ERROR ",
       SystemSpelling("/_DATA/ini.txt") + " Result:   0   FAIL"},
      {"application settings", "_DATA/app.txt", "ZORA ERROR ",
       SystemSpelling("/_DATA/app.txt") + " Result:   0   FAIL"},
      {"paths file", "_DATA/paths.txt", "ZORA ERROR ",
       SystemSpelling("/_DATA/paths.txt") + " Result:   0   FAIL"},
      {"map settings", "_DATA/map.txt", "Debug Error Message", "MapIni FAIL"},
  };
  for (const auto& c : cases) {
    // The file's content is kept and put back after the case. Otherwise every later case would
    // stop on this earlier missing file instead of its own.
    const std::string kept = scratch_.Take(c.removed);
    std::filesystem::remove(scratch_.Path() + c.removed);
    const ProgramEndReport report = RunUntilProgramEnd(PrepareEngine);
    EXPECT_TRUE(report.ended) << c.name;
    // A missing map file ends the program with another title and text than the three chain files,
    // whose boxes show the system's path and a FAIL result.
    EXPECT_TRUE(Contains(report.boxes, c.title)) << c.name << ": " << report.boxes;
    EXPECT_TRUE(Contains(report.boxes, c.text)) << c.name << ": " << report.boxes;
    EXPECT_FALSE(CreditsWritten()) << c.name;
    scratch_.Put(c.removed, kept);
  }
}

}  // namespace
