#include "check/data_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "check/small_data_set.h"

namespace {

struct Expected {
  std::string file;
  int line;
  std::string words;   // a part of the report's text
};

std::string Describe(const std::vector<CheckProblem>& problems) {
  std::ostringstream out;
  for (const CheckProblem& p : problems) out << "\n  " << p.file << ":" << p.line << ": " << p.text;
  return out.str();
}

// Checks the set and compares the problems with the expected ones: each reported once, at
// its file and line, and nothing else.
void ExpectProblems(const SmallDataSet& set, const std::vector<Expected>& expected,
                    int expectedResult = kCheckProblems) {
  CheckReport report;
  const auto before = set.Contents();
  const std::filesystem::path cwd = std::filesystem::current_path();
  EXPECT_EQ(CheckDataSet(set.Path(), report), expectedResult) << Describe(report.problems());
  EXPECT_EQ(std::filesystem::current_path(), cwd);
  EXPECT_EQ(set.Contents(), before) << "the check changed the data set";
  const std::vector<CheckProblem>& found = report.problems();
  ASSERT_EQ(found.size(), expected.size()) << Describe(found);
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(found[k].file, expected[k].file) << Describe(found);
    EXPECT_EQ(found[k].line, expected[k].line) << Describe(found);
    EXPECT_NE(found[k].text.find(expected[k].words), std::string::npos)
        << "'" << expected[k].words << "' not in: " << found[k].text;
  }
}

TEST(DataCheckTest, TheSmallDataSetHasNothingWrong) {
  SmallDataSet set;
  ExpectProblems(set, {}, kCheckClean);
  std::ostringstream out;
  EXPECT_EQ(CheckDataSet(set.Path(), out), kCheckClean);
  EXPECT_EQ(out.str(), "no problems found\n");
}

TEST(DataCheckTest, ADirectoryWithoutRootFileIsNoDataSet) {
  SmallDataSet set;
  set.Remove("_DATA/ini.txt");
  ExpectProblems(set, {{"_DATA\\ini.txt", 0, "not a data set"}}, kCheckNoDataSet);
  CheckReport report;
  EXPECT_EQ(CheckDataSet(set.Path() + "no such directory", report), kCheckNoDataSet);
}

// Records of app.txt: NAME 1, WINDOWMODE 5, WIDTH 9, HEIGHT 13, RESBASEW 17, RESBASEH 21,
// APPINIFILE 25 (values two lines below each key).
TEST(DataCheckTest, ConfigurationRecordsTheEngineSkipsOrMisreads) {
  SmallDataSet set;
  set.Put("_DATA/app.txt", KeyedText({{"NAME", "small"},
                                      {"WINDOWMODE", "1"},
                                      {"WIDTH", "640px"},
                                      {"HEIGHT", "400"},
                                      {"RESBASEW", "640"},
                                      {"RESBASEH", "400"},
                                      {"APPINIFILE", "_DATA\\paths.txt"},
                                      {"width", "800"},
                                      {"HEIGHT", "1.5"}}));
  ExpectProblems(set, {{"_DATA\\app.txt", 11, "'640px' is not a whole number; read as 640"},
                       {"_DATA\\app.txt", 29, "unknown key 'width'"},
                       {"_DATA\\app.txt", 33, "HEIGHT given again (also on line 13)"},
                       {"_DATA\\app.txt", 35, "'1.5' is not a whole number; read as 1"}});
}

TEST(DataCheckTest, MissingConfigurationFiles) {
  struct Case {
    const char* removed;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      // The engine stops at a missing application settings file: nothing after it counts.
      {"_DATA/app.txt", {{"_DATA\\ini.txt", 3, "names '_DATA\\app.txt', which cannot be opened"}}},
      {"_DATA/paths.txt", {{"_DATA\\app.txt", 27, "stops with an error box"}}},
      {"_DATA/map.txt", {{"_DATA\\paths.txt", 11, "MAPENV names '_DATA\\map.txt'"}}},
      {"_DATA/codecs.txt",
       // Without the extensions the pictures and sounds are looked up without them.
       {{"_DATA\\paths.txt", 31, "CODECS names '_DATA\\codecs.txt', which cannot be opened: file extensions stay empty"},
        {"_DATA\\gfxlist.txt", 3, "picture 'GFX\\rock' does not load (the file is missing"},
        {"_DATA\\gfxlist.txt", 12, "picture 'GFX\\button' does not load"},
        {"_DATA\\types.txt", 1, "type ROCK (number 0) has no picture"},
        {"_DATA\\types.txt", 2, "type BUTTON (number 1) has no picture"},
        {"LEVELS\\LEVEL0.dll", 2, "type 0 (ROCK) has no picture: record skipped"},
        {"LEVELS\\LEVEL1.dll", 2, "type 0 (ROCK) has no picture"},
        {"LEVELS\\LEVEL1.dll", 9, "type 1 (BUTTON) has no picture"},
        {"DEV\\FDEVWORLD.dll", 2, "type 1 (BUTTON) has no picture: the object is invisible"},
        {"SND\\#SHOT", 0, "sound effect does not load (the file is missing"},
        {"SND\\#EXPLOSION", 0, "sound effect does not load"},
        {"SND\\#ENEMY", 0, "sound effect does not load"},
        {"_DATA\\codecs.txt", 0, "MUSICCODEC '' is neither .mod, .ogg nor .wav: no level has music"}}},
      {"_DATA/gui.txt", {{"_DATA\\paths.txt", 27, "GUIINI names '_DATA\\gui.txt'"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    SmallDataSet set;
    set.Remove(c.removed);
    ExpectProblems(set, c.expected);
  }
}

TEST(DataCheckTest, CatalogueProblems) {
  struct Case {
    const char* what;
    std::function<void(SmallDataSet&)> breakIt;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"a type without descriptor",
       [](SmallDataSet& s) { s.Remove("TYPES/ROCK.dll"); },
       {{"_DATA\\types.txt", 1, "type ROCK has no descriptor 'TYPES\\ROCK.dll': one would be made with defaults"}}},
      {"descriptor values that are not numbers, and a pair cut in two",
       [](SmallDataSet& s) {
         s.Put("TYPES/ROCK.dll", Lines({"worldFTileVELO", "2.75", "hp", "ten", "postEFFECT",
                                        "glow", "worldFTileGravity"}));
         s.Put("TYPES/POINTER.dll", Lines({"worldFTileMove", "worldFTileRotate", "3"}));
       },
       {{"TYPES\\ROCK.dll", 4, "hp: 'ten' is not a number"},
        {"TYPES\\ROCK.dll", 7, "'worldFTileGravity' has no value line after it"},
        {"TYPES\\POINTER.dll", 2, "worldFTileMove: 'worldFTileRotate' is not a number"},
        {"TYPES\\POINTER.dll", 3, "'3' has no value line after it"}}},
      {"a picture that does not load",
       [](SmallDataSet& s) { s.Put("GFX/button.png", "not a picture at all"); },
       {{"_DATA\\gfxlist.txt", 12, "picture 'GFX\\button.png' does not load (not a picture in a format orbix reads"},
        {"_DATA\\types.txt", 2, "type BUTTON (number 1) has no picture: the graphics list gives pictures to 1 types"},
        // Without its button, level 1 no longer reaches level -1.
        {"LEVELS\\LEVEL1.dll", 9, "type 1 (BUTTON) has no picture: record skipped"},
        {"DEV\\FDEVWORLD.dll", 2, "the object is invisible"}}},
      {"a damaged PNG",
       [](SmallDataSet& s) { s.Put("GFX/rock.png", SmallDataSet::Picture().substr(0, 40)); },
       {{"_DATA\\gfxlist.txt", 3, "(PNG data that is damaged"},
        {"_DATA\\types.txt", 2, "type BUTTON (number 1) has no picture"},
        {"LEVELS\\LEVEL1.dll", 9, "type 1 (BUTTON) has no picture"},
        {"DEV\\FDEVWORLD.dll", 2, "the object is invisible"}}},
      {"a graphics record without picture name",
       [](SmallDataSet& s) {
         s.Put("_DATA/gfxlist.txt", GraphicsRecord("", 0) + GraphicsRecord("rock", 1) +
                                        GraphicsRecord("button", 2));
       },
       // The empty record takes no type: both pictures still land, one record late.
       {{"_DATA\\gfxlist.txt", 3, "record names no picture"}}},
      {"lines after POINTER and more pictures than types",
       [](SmallDataSet& s) {
         s.Put("_DATA/types.txt", Lines({"ROCK", "BUTTON", "POINTER", "TREE"}));
         s.Put("_DATA/gfxlist.txt", GraphicsRecord("rock", 0) + GraphicsRecord("button", 1) +
                                        GraphicsRecord("rock", 2));
       },
       {{"_DATA\\types.txt", 4, "never read: the list ends at POINTER"},
        {"_DATA\\gfxlist.txt", 19, "never read: all 2 types that take a picture have one"}}},
      {"a missing graphics list",
       [](SmallDataSet& s) { s.Remove("_DATA/gfxlist.txt"); },
       {{"_DATA\\gfxlist.txt", 0, "missing: start-up would make it"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDataSet set;
    c.breakIt(set);
    ExpectProblems(set, c.expected);
  }
}

// World records as the reader skips them. LEVEL0 holds room for 4 objects (WORLDOBJECTS 3).
TEST(DataCheckTest, WorldRecordsTheReaderSkips) {
  SmallDataSet set;
  std::vector<std::vector<std::string>> records = {
      {"TILF", "0", "1", "2", "3", "4", "0"},   // 1: a bad marker before any object
      TileRecord(0),                            // 8
      TileRecord(7),                            // 15: type out of range
      TileRecord(0, 65),                        // 22: layer out of range
      TileRecord(2),                            // 29: POINTER has no picture
      {"TILE", "0", "1x", "2", "3", "4", "0"},  // 36: x not a number (still loads)
      TileRecord(0),                            // 43
      TileRecord(0),                            // 50
      TileRecord(0),                            // 57: the fifth object: the table holds 4
      {"JUNK", "0", "5", "5", "5", "5", "0"},   // 64: overwrites the object before it
  };
  set.Put("LEVELS/LEVEL0.dll", World(records));
  ExpectProblems(set, {{"LEVELS\\LEVEL0.dll", 1, "before any object: skipped"},
                       {"LEVELS\\LEVEL0.dll", 16, "type 7 is not in the catalogue (0 to 2)"},
                       {"LEVELS\\LEVEL0.dll", 28, "layer 65 is outside 0 to 64"},
                       {"LEVELS\\LEVEL0.dll", 30, "type 2 (POINTER) has no picture: record skipped"},
                       {"LEVELS\\LEVEL0.dll", 38, "x '1x' is not a whole number; read as 1"},
                       {"LEVELS\\LEVEL0.dll", 57, "more objects than the table holds (WORLDOBJECTS 3)"},
                       {"LEVELS\\LEVEL0.dll", 64, "the record overwrites the object before it"}});
}

TEST(DataCheckTest, ACutShortWorldRecord) {
  SmallDataSet set;
  set.Put("LEVELS/LEVEL0.dll", Lines({"TILE", "0", "10"}));
  ExpectProblems(set, {{"LEVELS\\LEVEL0.dll", 1, "record cut short by the end of the file"}});
}

TEST(DataCheckTest, LevelsTheGameReachesAndTheirMusic) {
  struct Case {
    const char* removed;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"LEVELS/LEVEL-1.dll",
       {{"LEVELS\\LEVEL-1.dll", 0, "missing: level -1 is reached (a WARP button in level 1 sets it)"}}},
      {"LEVELS/LEVEL1.dll",
       // Level -1 is reached only through level 1's button: its music is not looked for.
       {{"LEVELS\\LEVEL1.dll", 0, "missing: level 1 is reached (the title starts it)"}}},
      {"SND/1.mod", {{"SND\\1.mod", 0, "music of level 1 does not load (the file is missing or cannot be read): the level is silent"}}},
      {"SND/#ENEMY.wav", {{"SND\\#ENEMY.wav", 0, "sound effect does not load (the file is missing"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    SmallDataSet set;
    set.Remove(c.removed);
    ExpectProblems(set, c.expected);
  }
  SmallDataSet set;
  set.Put("SND/-100.mod", Bytes(ProTrackerSong(428)));
  set.Put("SND/0.mod", "not a module");
  set.Put("SND/#SHOT.wav", "RIFF....WAVEjunk");
  ExpectProblems(set, {{"SND\\#SHOT.wav", 0, "not a WAV or Ogg Vorbis sound orbix can decode"},
                       {"SND\\0.mod", 0, "not a tracker module orbix can play): the fallback -100.mod plays, silent"}});
}

}  // namespace

namespace {

// 64 bytes of run-length BMP that declare 16384 x 3900 pixels (250 MB decoded).
std::string PictureBomb() {
  std::string bmp = "BM";
  auto le32 = [&bmp](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i)); };
  auto le16 = [&bmp](uint32_t v) { for (int i = 0; i < 2; ++i) bmp += static_cast<char>(v >> (8 * i)); };
  le32(64); le16(0); le16(0); le32(62);
  le32(40); le32(16384); le32(3900); le16(1); le16(8); le32(1); le32(2); le32(2835); le32(2835);
  le32(2); le32(0);
  bmp += std::string("\0\0\0\0\xff\xff\xff\0", 8);
  bmp += std::string("\0\1", 2);
  return bmp;
}

// What a data set from anyone could do to the player: each found before the first start.
TEST(DataCheckTest, WhatAHostileDataSetWouldDo) {
  SmallDataSet set;
  ScratchDirectory outside;
  outside.Put("victim.txt", "victim");
  ASSERT_EQ(symlink((outside.Path() + "victim.txt").c_str(), (set.Path() + "COPYRIGHT.txt").c_str()), 0);
  ASSERT_EQ(mkfifo((set.Path() + "GFX/pipe.png").c_str(), 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", (set.Path() + "GFX/zero.png").c_str()), 0);
  set.Put("GFX/rock.png", PictureBomb());
  set.Put("_DATA/app.txt", KeyedText({{"NAME", "small"},
                                      {"WINDOWMODE", "1"},
                                      {"WIDTH", "10000"},
                                      {"HEIGHT", "8000"},
                                      {"RESBASEW", "1e40"},
                                      {"RESBASEH", "0"},
                                      {"APPINIFILE", "_DATA\\paths.txt"}}));
  ExpectProblems(set, {{"GFX\\pipe.png", 0, "a FIFO, not a file"},
                       {"GFX\\zero.png", 0, "a link to a device"},
                       {"_DATA\\app.txt", 19, "RESBASEW: '1e40' cannot work"},
                       {"_DATA\\app.txt", 23, "RESBASEH: '0' cannot work"},
                       {"_DATA\\app.txt", 0, "a window of 10000 x 8000 cannot work"},
                       {"COPYRIGHT.txt", 0, "a link that leads outside"},
                       {"_DATA\\gfxlist.txt", 3, "declares 16384 x 3900 pixels"}});
  EXPECT_EQ(outside.Take("victim.txt"), "victim");
}

}  // namespace
