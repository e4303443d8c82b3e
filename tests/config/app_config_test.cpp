/*
 * Checks the readers of the configuration chain (root file, application settings, paths file,
 * codec and GUI files) by writing keyed-record files into a scratch directory and inspecting the
 * global `engine` state after each read. The readers write straight into that shared state, so the
 * fixture wipes it before each test, and the table-driven tests wipe it again before each case.
 * Each case is a key and value turned into CR LF keyed text by KeyedText. The field under test is
 * fetched through a lambda, so one loop serves many fields. Fatal paths run under
 * RunUntilProgramEnd, whose report says whether the program ended and which message boxes it
 * showed.
 */
#include "config/app_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/config_files.h"
#include "runtime/process/program_end_catcher.h"
#include "state/engine_state.h"
#include "support/test_system.h"

namespace {

class AppConfigTest : public testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  // The order matters: the wipe to EngineState{} comes first, then the start values, then the
  // start directory, which the wipe would otherwise erase. The directory ends in a backslash, and
  // the path tests expect it joined directly in front of each value.
  static void ResetEngine() {
    engine = EngineState{};
    SetStartValues();
    engine.paths.appDirectory = "C:\\orbix\\";
  }
  // Every call writes the same name, so each call replaces the previous file and earlier contents
  // never leak into the next read.
  std::string WriteFile(const std::string& bytes) {
    return PutFile(scratch_, "settings.txt", bytes);
  }
  std::string WriteRecords(const KeyedRecords& records) { return WriteFile(KeyedText(records)); }
  ScratchDirectory scratch_;
};

// The expected value is a double, so one table can compare float fields such as screenWidth and
// integer fields alike.
struct NumberCase {
  const char* key;
  const char* value;
  std::function<double()> field;
  double expected;
};

// The table shows that leading blanks and a plus sign are accepted, trailing text is ignored
// ("800px" gives 800), a fraction is cut ("1.6" gives 1), and no digits gives 0. Non-positive or
// unrepresentable RESBASEW/H keep 1, and negative, overflowing or over-16384 WIDTH/HEIGHT keep 0.
TEST_F(AppConfigTest, AppSettingsConvertNumbersAsIntegers) {
  const NumberCase cases[] = {
      {"RESBASEW", "1024", [] { return engine.config.resBaseW; }, 1024},
      {"RESBASEH", "600", [] { return engine.config.resBaseH; }, 600},
      {"WIDTH", " 800", [] { return engine.config.screenWidth; }, 800},
      {"WIDTH", "800px", [] { return engine.config.screenWidth; }, 800},
      {"WIDTH", "px", [] { return engine.config.screenWidth; }, 0},
      {"WIDTH", "1.6", [] { return engine.config.screenWidth; }, 1},
      // Sizes that cannot work keep the start value.
      {"WIDTH", "\t-640", [] { return engine.config.screenWidth; }, 0},
      {"HEIGHT", "+7", [] { return engine.config.screenHeight; }, 7},
      {"HEIGHT", "4294967297", [] { return engine.config.screenHeight; }, 0},
      {"HEIGHT", "16385", [] { return engine.config.screenHeight; }, 0},
      {"HEIGHT", "16384", [] { return engine.config.screenHeight; }, 16384},
      {"RESBASEW", "1e40", [] { return engine.config.resBaseW; }, 1},
      {"RESBASEW", "0", [] { return engine.config.resBaseW; }, 1},
      {"RESBASEH", "NaN", [] { return engine.config.resBaseH; }, 1},
      {"RESBASEH", "inf", [] { return engine.config.resBaseH; }, 1},
      {"RESBASEH", "-600", [] { return engine.config.resBaseH; }, 1},
      {"WINDOWMODE", "1", [] { return engine.config.windowMode; }, 1},
      {"WINDOWFLAGS", "3", [] { return engine.config.windowFlags; }, 3},
      {"DEPTH", "16", [] { return engine.config.screenDepth; }, 16},
      {"DEPTH", "", [] { return engine.config.screenDepth; }, 0},
      {"TOP", "-20", [] { return engine.config.windowTop; }, -20},
      {"LEFT", "30", [] { return engine.config.windowLeft; }, 30},
      {"R", "255", [] { return engine.config.borderColourR; }, 255},
      {"PICTUREALPHA", "1", [] { return engine.config.pictureAlpha; }, 1},
      {"PICTUREALPHA", "", [] { return engine.config.pictureAlpha; }, 0},
  };
  // The reset is needed here: "+7" leaves HEIGHT at 7, and without a reset the next case,
  // "4294967297", would see 7 instead of the start value 0.
  for (const NumberCase& c : cases) {
    ResetEngine();
    ReadAppSettings(WriteRecords({{c.key, c.value}}));
    EXPECT_EQ(c.field(), c.expected) << c.key << " = \"" << c.value << "\"";
  }
}

// A window that cannot open, or would never draw, opens at 640 x 480 instead, and says so.
TEST_F(AppConfigTest, WindowsThatCannotWorkOpenAtAFallbackSize) {
  const struct {
    const char* width;
    const char* height;
    float expectedWidth, expectedHeight;
  } cases[] = {
      {"10000", "8000", 640, 480},  // more than 64 million pixels
      {"0", "0", 640, 480},        {"-5", "600", 640, 480},
      {"800", "1e40", 640, 480},   {"8000", "8000", 8000, 8000},
  };
  // Widths or heights that are zero, negative or unrepresentable fall back. So does a product over
  // 64 million: 10000 x 8000 is 80,000,000, while 8000 x 8000 is exactly 64,000,000 and is kept.
  for (const auto& c : cases) {
    ResetEngine();
    // Standard error is captured so the test can check that the fallback is announced, and that
    // nothing is announced when the size is kept.
    testing::internal::CaptureStderr();
    ReadAppSettings(WriteRecords(
        {{"WINDOWMODE", "1"}, {"WIDTH", c.width}, {"HEIGHT", c.height}, {"APPINIFILE", "x"}}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(engine.config.screenWidth, c.expectedWidth) << c.width << " x " << c.height;
    EXPECT_EQ(engine.config.screenHeight, c.expectedHeight) << c.width << " x " << c.height;
    // A fallback case is recognised by its expected width of 640; every other case must print no
    // "opening 640 x 480" line.
    const bool fallback = c.expectedWidth == 640;
    EXPECT_EQ(said.find("opening 640 x 480") != std::string::npos, fallback) << said;
  }
}

// Texts are stored byte for byte, with blanks, tabs and backslashes kept and no path prefix added.
TEST_F(AppConfigTest, AppSettingsTakeTextsAsTheLineStands) {
  ReadAppSettings(WriteRecords({{"NAME", "  orBix \t"}, {"APPINIFILE", "_DATA\\Paths.txt"}}));
  EXPECT_EQ(engine.config.windowTitle, "  orBix \t");
  EXPECT_EQ(engine.config.appPathsFile, "_DATA\\Paths.txt");
}

// The final lower-case "width" is not the WIDTH key, so it does not replace 800.
TEST_F(AppConfigTest, LastOccurrenceWins) {
  ReadAppSettings(WriteRecords(
      {{"WIDTH", "640"}, {"NAME", "first"}, {"WIDTH", "800"}, {"NAME", "second"}, {"width", "1"}}));
  EXPECT_EQ(engine.config.screenWidth, 800.0f);
  EXPECT_EQ(engine.config.windowTitle, "second");
}

// The second read is not preceded by a reset: DEPTH 32 comes from that file, and NAME being cut to
// nothing turns the earlier title "x" into an empty one.
TEST_F(AppConfigTest, TrailingKeyWithoutValueGivesZeroOrEmpty) {
  ReadAppSettings(WriteFile(KeyedText({{"NAME", "x"}}) + "DEPTH\r\n"));
  EXPECT_EQ(engine.config.screenDepth, 0);
  ReadAppSettings(WriteFile(KeyedText({{"DEPTH", "32"}}) + "NAME"));
  EXPECT_EQ(engine.config.windowTitle, "");
  EXPECT_EQ(engine.config.screenDepth, 32);
}

// Only DEFAULTINISCRIPT sets anything here; the unknown OTHER record is passed over without
// effect.
TEST_F(AppConfigTest, RootFileNamesTheApplicationSettings) {
  ReadRootIni(WriteRecords({{"DEFAULTINISCRIPT", "_DATA\\app.txt"}, {"OTHER", "x"}}));
  EXPECT_EQ(engine.config.appIniScriptPath, "_DATA\\app.txt");
}

struct ConfigPathCase {
  const char* key;
  std::function<std::string()> field;
};

// Each path key gets the start directory in front of its value: "_DATA\\x" becomes
// "C:\\orbix\\_DATA\\x".
TEST_F(AppConfigTest, PathsArePrefixedWithTheStartDirectory) {
  const ConfigPathCase cases[] = {
      {"GFXPATH", [] { return engine.config.gfxPath; }},
      {"SNDPATH", [] { return engine.config.sndPath; }},
      {"MAPENV", [] { return engine.config.mapIniPath; }},
      {"DEVELOPEPATH", [] { return engine.config.developePath; }},
      {"DESCRIPTOR", [] { return engine.config.descriptorPath; }},
      {"TILEINI", [] { return engine.config.tileIniPath; }},
      {"GUIINI", [] { return engine.config.guiIniPath; }},
      {"CODECS", [] { return engine.config.codecsIniPath; }},
      {"THEGAME", [] { return engine.config.gameBasePath; }},
  };
  for (const ConfigPathCase& c : cases) {
    ResetEngine();
    ReadPathSettings(WriteRecords({{c.key, "_DATA\\x"}}));
    EXPECT_EQ(c.field(), "C:\\orbix\\_DATA\\x") << c.key;
  }
}

// PROMO is read into an integer field and gets no directory in front.
TEST_F(AppConfigTest, PromoIsANumberNotAPath) {
  ReadPathSettings(WriteRecords({{"PROMO", "8232"}}));
  EXPECT_EQ(engine.config.promo, 8232);
}

// THEGAME also fixes the level file extension and sets both level counters back to 0, so a run
// that has already moved on starts its level flow again.
TEST_F(AppConfigTest, TheGameSetsTheLevelFilesAndRestartsTheLevelFlow) {
  engine.flow.currentLevel = 5;
  engine.flow.loadedLevel = 3;
  ReadPathSettings(WriteRecords({{"THEGAME", "LEVELS\\L"}}));
  EXPECT_EQ(engine.config.gameBasePath, "C:\\orbix\\LEVELS\\L");
  EXPECT_EQ(engine.config.levelFileExtension, ".dll");
  EXPECT_EQ(engine.flow.currentLevel, 0);
  EXPECT_EQ(engine.flow.loadedLevel, 0);
}

// Without THEGAME, both level file fields stay empty and the level counter keeps the 5 set before
// the read.
TEST_F(AppConfigTest, WithoutTheGameLevelFilesHaveNoBaseAndNoExtension) {
  engine.flow.currentLevel = 5;
  ReadPathSettings(WriteRecords({{"GFXPATH", "gfx\\"}}));
  EXPECT_EQ(engine.config.gameBasePath, "");
  EXPECT_EQ(engine.config.levelFileExtension, "");
  EXPECT_EQ(engine.flow.currentLevel, 5);
}

// Start-up reads the paths file twice; the second pass must not stack the prefix.
TEST_F(AppConfigTest, ReadingThePathsFileTwiceLeavesTheSameValues) {
  // The same file is read twice into the same state; the expected values carry the prefix once.
  const std::string paths = WriteRecords({{"GFXPATH", "gfx\\"}, {"THEGAME", "L"}});
  ReadPathSettings(paths);
  ReadPathSettings(paths);
  EXPECT_EQ(engine.config.gfxPath, "C:\\orbix\\gfx\\");
  EXPECT_EQ(engine.config.gameBasePath, "C:\\orbix\\L");
}

// The codec reader takes its file from engine.config.codecsIniPath, so the path is stored there
// first. Suffixes keep their case and leading blank.
TEST_F(AppConfigTest, CodecSuffixesAreKeptUnchanged) {
  engine.config.codecsIniPath = WriteRecords(
      {{"GFXCODEC", ".png"}, {"SOUNDCODEC", ".WAV"}, {"MUSICCODEC", " .ogg"}});
  ReadCodecSettings();
  EXPECT_EQ(engine.config.gfxCodec, ".png");
  EXPECT_EQ(engine.config.soundCodec, ".WAV");
  EXPECT_EQ(engine.config.musicCodec, " .ogg");
}

// Like the codec reader, the GUI reader finds its file through engine.config.guiIniPath instead of
// an argument.
TEST_F(AppConfigTest, GuiSettingsPlaceThePaletteStrip) {
  engine.config.guiIniPath = WriteRecords(
      {{"USEBGBOX", "1"}, {"GUITOP", "700"}, {"GUIH", "12"}, {"GUIOBJECTSIZE", "48"}});
  ReadGuiSettings();
  EXPECT_EQ(engine.config.useBgBox, 1);
  EXPECT_EQ(engine.config.guiTop, 700);
  EXPECT_EQ(engine.config.guiHeight, 12);
  EXPECT_EQ(engine.config.guiObjectSize, 48);
}

// These two files are optional: a missing one neither ends the program nor shows a box, and the
// fields keep their empty and zero start values.
TEST_F(AppConfigTest, MissingCodecAndGuiFilesAreNotReported) {
  engine.config.codecsIniPath = scratch_.Path() + "no-codecs.txt";
  engine.config.guiIniPath = scratch_.Path() + "no-gui.txt";
  const ProgramEndReport report = RunUntilProgramEnd([] {
    ReadCodecSettings();
    ReadGuiSettings();
  });
  EXPECT_FALSE(report.ended);
  EXPECT_EQ(report.boxes, "");
  EXPECT_EQ(engine.config.gfxCodec, "");
  EXPECT_EQ(engine.config.guiObjectSize, 0);
}

struct FatalCase {
  const char* name;
  std::function<void(const std::string&)> reader;
  std::string fileName;
};

// Each of these three readers must end the program when its file is absent. This includes the
// paths reader given an empty name, which happens when APPINIFILE was never set.
TEST_F(AppConfigTest, MissingChainFileShowsTheErrorBoxAndEndsTheProgram) {
  const std::string missing = scratch_.Path() + "missing.txt";
  const FatalCase cases[] = {
      {"root file", ReadRootIni, missing},
      {"application settings", ReadAppSettings, missing},
      {"paths file", ReadPathSettings, missing},
      {"paths file never named", ReadPathSettings, ""},
  };
  for (const FatalCase& c : cases) {
    // The lambda captures by reference, so it runs against the current case; RunUntilProgramEnd
    // returns instead of letting the process end.
    const ProgramEndReport report = RunUntilProgramEnd([&] { c.reader(c.fileName); });
    EXPECT_TRUE(report.ended) << c.name;
    EXPECT_TRUE(Contains(report.boxes, "ZORA ERROR ")) << c.name << ": " << report.boxes;
    // The path as the system spells it.
    EXPECT_TRUE(Contains(report.boxes, SystemSpelling(c.fileName) + " Result:   0   FAIL"))
        << c.name << ": " << report.boxes;
  }
}

}  // namespace
