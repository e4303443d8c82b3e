/*
 * Tests CheckDataSet by breaking one thing at a time in a fresh SmallDataSet and handing the
 * result to ExpectProblems. ExpectProblems wants the problems in the order given, each at its file
 * and line, containing the given words. Most line numbers in the expectations come from the set's
 * fixed layouts. In app.txt, map.txt and gui.txt, records are four lines apart with each value two
 * lines below its key. A graphics record takes nine lines, with its picture name on the third. A
 * world record takes seven lines. CheckReport folds problems that share a key into one line unless
 * verbose output is asked for.
 */
#include "check/data_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_expectations.h"
#include "check/small_data_set.h"
#include "state/engine_state.h"
#include "world/tile_catalogue.h"
#include "support/test_system.h"

namespace {

// The stream overload prints "no problems found" as its only line when nothing is wrong.
TEST(DataCheckTest, TheSmallDataSetHasNothingWrong) {
  SmallDataSet set;
  ExpectProblems(set, {}, kCheckClean);
  std::ostringstream out;
  EXPECT_EQ(CheckDataSet(set.Path(), out), kCheckClean);
  EXPECT_EQ(out.str(), "no problems found\n");
}

// A data set that asks for pictures' alpha keeps it: nothing is lost, nothing said.
TEST(DataCheckTest, PicturesKeepTheirAlphaWhenTheDataSetAsks) {
  SmallDataSet set;
  set.Put("_DATA/app.txt", KeyedText({{"NAME", "small"},
                                      {"WINDOWMODE", "1"},
                                      {"WIDTH", "640"},
                                      {"HEIGHT", "400"},
                                      {"RESBASEW", "640"},
                                      {"RESBASEH", "400"},
                                      {"PICTUREALPHA", "1"},
                                      {"APPINIFILE", "_DATA\\paths.txt"}}));
  std::vector<uint32_t> pixels(16, 0xFF336699u);
  // A 4 x 4 picture, opaque except for pixel 5, which is clear and black; with PICTUREALPHA 1 this
  // is expected to pass without a word.
  pixels[5] = 0x00000000u;
  set.Put("GFX/ship.png", picture_files::MakePng(4, 4, pixels, true));
  ExpectProblems(set, {}, kCheckClean);
}

TEST(DataCheckTest, ADirectoryWithoutRootFileIsNoDataSet) {
  SmallDataSet set;
  set.Remove("_DATA/ini.txt");
  ExpectProblems(set, {{"_DATA\\ini.txt", 0, "not a data set", ReferenceSection::kConfiguration}},
                 kCheckNoDataSet);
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
  ExpectProblems(set,
                 {{"_DATA\\app.txt", 11, "'640px' is not a whole number; read as 640",
                   ReferenceSection::kConfiguration},
                  {"_DATA\\app.txt", 29, "unknown key 'width'", ReferenceSection::kConfiguration},
                  {"_DATA\\app.txt", 33, "HEIGHT given again (also on line 13)",
                   ReferenceSection::kConfiguration},
                  {"_DATA\\app.txt", 35, "'1.5' is not a whole number; read as 1",
                   ReferenceSection::kConfiguration}});
}

TEST(DataCheckTest, MissingConfigurationFiles) {
  struct Case {
    const char* removed;
    std::vector<Expected> expected;
  };
  // A removed file can bring on later problems. Removing codecs.txt, for one, leaves the
  // extensions empty, so every picture, every sound effect and the music codec fail in turn.
  const Case cases[] = {
      // The engine stops at a missing application settings file: nothing after it counts.
      {"_DATA/app.txt",
       {{"_DATA\\ini.txt", 3, "names '_DATA\\app.txt', which cannot be opened",
         ReferenceSection::kConfiguration}}},
      {"_DATA/paths.txt", {{"_DATA\\app.txt", 27, "stops with an error box"}}},
      {"_DATA/map.txt", {{"_DATA\\paths.txt", 11, "MAPENV names '_DATA\\map.txt'"}}},
      {"_DATA/codecs.txt",
       // Without the extensions the pictures and sounds are looked up without them.
       {{"_DATA\\paths.txt", 31,
         "CODECS names '_DATA\\codecs.txt', which cannot be opened: file extensions stay empty"},
        {"_DATA\\gfxlist.txt", 3, "picture 'GFX\\rock' does not load (the file is missing",
         ReferenceSection::kPictures},
        {"_DATA\\gfxlist.txt", 12, "picture 'GFX\\button' does not load"},
        {"_DATA\\gfxlist.txt", 21,
         "picture 'GFX\\ship' does not load (the file is missing or cannot be read): type 2 shows "
         "a placeholder"},
        {"SND\\#SHOT", 0, "sound effect does not load (the file is missing",
         ReferenceSection::kSounds},
        {"SND\\#EXPLOSION", 0, "sound effect does not load"},
        {"SND\\#ENEMY", 0, "sound effect does not load"},
        {"_DATA\\codecs.txt", 0,
         "MUSICCODEC '' is none of .mod, .ogg, .wav, .flac and .opus: no level has music",
         ReferenceSection::kSounds}}},
      {"_DATA/gui.txt",
       {{"_DATA\\paths.txt", 27,
         "GUIINI names '_DATA\\gui.txt', which cannot be opened: the editor's palette strip keeps "
         "its defaults, with items of size 0 that no click picks"}}},
  };
  // Each case starts from a fresh set so that breaks do not add up, and SCOPED_TRACE names the
  // case that failed.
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
       {{"_DATA\\types.txt", 1,
         "type ROCK has no descriptor 'TYPES\\ROCK.dll': one is made with defaults at start-up",
         ReferenceSection::kDescriptors}}},
      {"descriptor values that are not numbers, and a pair cut in two",
       [](SmallDataSet& s) {
         s.Put("TYPES/ROCK.dll", Lines({"worldFTileVELO", "2.75", "hp", "ten", "postEFFECT", "glow",
                                        "worldFTileGravity"}));
         s.Put("TYPES/POINTER.dll", Lines({"worldFTileMove", "worldFTileRotate", "3"}));
       },
       // The shifted pair shows where the value line went missing; the lone "3" after it
       // only marks the type active, as any line the reader does not know.
       {{"TYPES\\ROCK.dll", 4, "hp: 'ten' is not a number", ReferenceSection::kDescriptors},
        {"TYPES\\ROCK.dll", 7, "'worldFTileGravity' has no value line after it",
         ReferenceSection::kDescriptors},
        {"TYPES\\POINTER.dll", 2, "worldFTileMove: 'worldFTileRotate' is not a number"}}},
      // The ship keeps its place with a placeholder: every other type keeps its picture.
      {"a picture that does not load",
       [](SmallDataSet& s) { s.Put("GFX/ship.png", "not a picture at all"); },
       {{"_DATA\\gfxlist.txt", 21,
         "picture 'GFX\\ship.png' does not load (not a picture in a format orbix reads (BMP"}}},
      // A clear pixel that is white is keyed out all the same: only the coloured one shows.
      {"a picture whose clear pixels would show coloured",
       [](SmallDataSet& s) {
         std::vector<uint32_t> pixels(16, 0xFF336699u);
         pixels[5] = 0x00FFFFFFu;
         s.Put("GFX/rock.png", picture_files::MakePng(4, 4, pixels, true));
         pixels[6] = 0x00000000u;
         s.Put("GFX/ship.png", picture_files::MakePng(4, 4, pixels, true));
       },
       {{"_DATA\\gfxlist.txt", 21, "picture 'GFX\\ship.png' has clear pixels that are not white",
         ReferenceSection::kPictures}}},
      {"a damaged PNG",
       [](SmallDataSet& s) { s.Put("GFX/rock.png", SmallDataSet::Picture().substr(0, 40)); },
       {{"_DATA\\gfxlist.txt", 3,
         "(PNG data that is damaged, too large or of a kind orbix does not read): type 0 shows a "
         "placeholder"}}},
      {"a graphics record without picture name",
       [](SmallDataSet& s) {
         // The empty record's name line is 3, and the three named records follow it.
         s.Put("_DATA/gfxlist.txt", GraphicsRecord("", 0) + GraphicsRecord("rock", 1) +
                                        GraphicsRecord("button", 2) + GraphicsRecord("ship", 3));
       },
       // The empty record takes no type: both pictures still land, one record late.
       {{"_DATA\\gfxlist.txt", 3, "record names no picture", ReferenceSection::kPictures}}},
      {"lines after POINTER and more pictures than types",
       [](SmallDataSet& s) {
         s.Put("_DATA/types.txt", Lines({"ROCK", "BUTTON", "SHIP", "POINTER", "TREE"}));
         s.Put("_DATA/gfxlist.txt", GraphicsRecord("rock", 0) + GraphicsRecord("button", 1) +
                                        GraphicsRecord("ship", 2) + GraphicsRecord("rock", 3));
       },
       {{"_DATA\\types.txt", 5, "never read: the list ends at POINTER",
         ReferenceSection::kDescriptors},
        {"_DATA\\gfxlist.txt", 28, "never read: all 3 types that take a picture have one",
         ReferenceSection::kPictures}}},
      {"a missing graphics list",
       [](SmallDataSet& s) { s.Remove("_DATA/gfxlist.txt"); },
       {{"_DATA\\gfxlist.txt", 0, "missing: start-up would make it", ReferenceSection::kPictures}}},
      {"a missing graphics list in a folder that does not exist",
       [](SmallDataSet& s) {
         // TILEFILE points into a folder the set lacks, so the missing list cannot be made at
         // start-up.
         s.Put("_DATA/map.txt", KeyedText({{"TILEFILE", "LISTS\\gfxlist.txt"},
                                           {"WORLDMODE", "FREE"},
                                           {"WORLDOBJECTS", "3"},
                                           {"CLEARCOLOUR", "0,0,40"}}));
       },
       {{"LISTS\\gfxlist.txt", 0,
         "missing, and the folder 'LISTS\\' does not exist, so start-up cannot make it"}}},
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
  // Records start every seven lines: 1, 8, 15, 22, 29, 36, 43, 50, 57, 64. The bad type is
  // reported on its type line (15 + 1), the bad layer on the record's last line (22 + 6), and the
  // bad x on 36 + 2. Skipped records take no room, so 8, 36, 43 and 50 fill the four places and
  // the record at 57 is the fifth.
  SmallDataSet set;
  std::vector<std::vector<std::string>> records = {
      {"TILF", "0", "1", "2", "3", "4", "0"},   // 1: a bad marker before any object
      TileRecord(0),                            // 8
      TileRecord(7),                            // 15: type out of range
      TileRecord(0, 65),                        // 22: layer out of range
      TileRecord(3),                            // 29: POINTER has no picture
      {"TILE", "0", "1x", "2", "3", "4", "0"},  // 36: x not a number (still loads)
      TileRecord(0),                            // 43
      TileRecord(0),                            // 50
      TileRecord(0),                            // 57: the fifth object: the table holds 4
      {"JUNK", "0", "5", "5", "5", "5", "0"},   // 64: overwrites the object before it
  };
  set.Put("LEVELS/LEVEL0.dll", World(records));
  ExpectProblems(
      set,
      {{"LEVELS\\LEVEL0.dll", 1, "before any object: skipped", ReferenceSection::kWorldFiles},
       {"LEVELS\\LEVEL0.dll", 16, "type 7 is not in the catalogue (0 to 3)",
        ReferenceSection::kWorldFiles},
       {"LEVELS\\LEVEL0.dll", 28, "layer 65 is outside 0 to 64", ReferenceSection::kWorldFiles},
       {"LEVELS\\LEVEL0.dll", 30, "type 3 (POINTER) has no picture: record skipped"},
       {"LEVELS\\LEVEL0.dll", 38, "x '1x' is not a whole number; read as 1",
        ReferenceSection::kWorldFiles},
       {"LEVELS\\LEVEL0.dll", 64, "the record overwrites the object before it",
        ReferenceSection::kWorldFiles},
       // Told once for the file, however many records there are.
       {"LEVELS\\LEVEL0.dll", 57,
        "more objects than the table holds (WORLDOBJECTS 3: objects 0 to 3): this record is "
        "skipped"}});
}

TEST(DataCheckTest, ACutShortWorldRecord) {
  SmallDataSet set;
  // Three lines of a seven-line record: the problem is placed at the record's first line.
  set.Put("LEVELS/LEVEL0.dll", Lines({"TILE", "0", "10"}));
  ExpectProblems(set, {{"LEVELS\\LEVEL0.dll", 1, "record cut short by the end of the file",
                        ReferenceSection::kWorldFiles}});
}

TEST(DataCheckTest, LevelsTheGameReachesAndTheirMusic) {
  struct Case {
    const char* removed;
    std::vector<Expected> expected;
  };
  const Case cases[] = {
      {"LEVELS/LEVEL-1.dll",
       {{"LEVELS\\LEVEL-1.dll", 0,
         "missing: level -1 is reached (a WARP button in level 1 sets it)"}}},
      {"LEVELS/LEVEL1.dll",
       // Level -1 is reached only through level 1's button: its music is not looked for.
       {{"LEVELS\\LEVEL1.dll", 0, "missing: level 1 is reached (the title starts it)",
         ReferenceSection::kWorldFiles}}},
      {"SND/1.mod",
       {{"SND\\1.mod", 0,
         "music of level 1 does not load (the file is missing or cannot be read): the level is "
         "silent",
         ReferenceSection::kSounds}}},
      {"SND/#ENEMY.wav",
       {{"SND\\#ENEMY.wav", 0, "sound effect does not load (the file is missing",
         ReferenceSection::kSounds}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.removed);
    SmallDataSet set;
    set.Remove(c.removed);
    ExpectProblems(set, c.expected);
  }
  SmallDataSet set;
  // A playable module is put in as -100.mod so that the broken 0.mod has a fallback to report. The
  // WAV gets a RIFF and WAVE header followed by junk.
  set.Put("SND/-100.mod", Bytes(ProTrackerSong(428)));
  set.Put("SND/0.mod", "not a module");
  set.Put("SND/#SHOT.wav", "RIFF....WAVEjunk");
  ExpectProblems(set,
                 {{"SND\\#SHOT.wav", 0, "not a sound orbix can decode"},
                  {"SND\\0.mod", 0,
                   "not a tracker module orbix can play): the fallback -100.mod plays, silent"}});
}

// Descriptors made by the engine's own start-up check clean: the notice after their pairs
// is lines the reader does not know, and changes nothing.
TEST(DataCheckTest, DescriptorsTheEngineMakesCheckClean) {
  SmallDataSet set;
  set.Remove("TYPES/ROCK.dll");
  set.Remove("TYPES/POINTER.dll");
  // engine is shared state; it is reset so that nothing left by earlier tests reaches
  // LoadTypeDescriptor. The descriptor is then written under the name set in
  // engine.paths.typeName, inside descriptorPath.
  engine = EngineState{};
  engine.config.descriptorPath = set.Path() + "TYPES/";
  for (const char* name : {"ROCK", "POINTER"}) {
    engine.paths.typeName = name;
    LoadTypeDescriptor(0);
  }
  // The check below is only worth making once a descriptor has really been written.
  ASSERT_NE(set.Contents().count(set.Path() + "TYPES/ROCK.dll"), 0u);
  ExpectProblems(set, {}, kCheckClean);
}

// Start-up makes a missing descriptor only in a folder that exists: without it the types
// stay as they are at every start. Many types alike give one line.
TEST(DataCheckTest, NoDescriptorFolder) {
  SmallDataSet set;
  std::filesystem::remove_all(set.Path() + "TYPES");
  const std::string never = "and the folder 'TYPES\\' does not exist, so none is made: the type "
                            "stays inactive, with every value 0, at every start";
  // Without its descriptor the ship is no ship.
  ExpectProblems(
      set, {{"_DATA\\types.txt", 1, "type ROCK has no descriptor 'TYPES\\ROCK.dll', " + never},
            {"_DATA\\types.txt", 2, never},
            {"_DATA\\types.txt", 3, never},
            {"_DATA\\types.txt", 4, never},
            {"LEVELS\\LEVEL1.dll", 1, "which is no ship"}});
  // Plain output folds the four types into one line, leaving two lines in all; verbose output
  // gives all five.
  CheckReport report;
  CheckDataSet(set.Path(), report);
  const std::vector<std::string> lines = report.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("_DATA\\types.txt:1: type ROCK has no descriptor"), std::string::npos);
  EXPECT_NE(
      lines[0].find(
          "(and 3 more like it, at line 2, line 3, line 4, ...; orbix --check --verbose lists "
          "every one)"),
      std::string::npos)
      << lines[0];
  EXPECT_EQ(report.Lines(true).size(), 5u);
}

// The engine reads at most 1026 types: the rest of the list is one problem, and the types it
// reads without a picture are one line.
TEST(DataCheckTest, ATypeListPastItsLimit) {
  SmallDataSet set;
  std::vector<std::string> names = {"ROCK", "BUTTON", "SHIP"};
  names.resize(1100, "FILL");
  // FILL has a descriptor, so the only problems left are the missing pictures and the lines past
  // the limit.
  set.Put("_DATA/types.txt", Lines(names));
  set.Put("TYPES/FILL.dll", Lines({"worldFTileTransparency", "255"}));
  CheckReport report;
  EXPECT_EQ(CheckDataSet(set.Path(), report), kCheckProblems);
  const std::vector<std::string> lines = report.Lines();
  ASSERT_EQ(lines.size(), 2u) << Describe(report.problems());
  EXPECT_EQ(lines[1].find("_DATA\\types.txt:4: type FILL (number 3) has no picture: the graphics "
                          "list gives pictures to 3 types" +
                          SeeReference(ReferenceSection::kPictures) +
                          " (and 1021 more like it, at line 5, line 6, line 7, ...;"),
            0u)
      << lines[1];
  EXPECT_EQ(lines[0], "_DATA\\types.txt:1027: never read, with every line after it: orbix reads "
                      "at most 1026 tile types");
}

// A level of 5000 records, all with the same slip and most beyond the table: two lines, and
// every record with --verbose.
TEST(DataCheckTest, ManyRecordsWithOneProblemGiveOneLine) {
  SmallDataSet set;
  std::vector<std::vector<std::string>> records(5000, {"TILE", "0", "10.5", "20", "32", "32", "0"});
  set.Put("LEVELS/LEVEL0.dll", World(records));
  CheckReport report;
  EXPECT_EQ(CheckDataSet(set.Path(), report), kCheckProblems);
  EXPECT_EQ(report.Lines(),
            (std::vector<std::string>{
                "LEVELS\\LEVEL0.dll:3: x '10.5' is not a whole number; read as 10" +
                    SeeReference(ReferenceSection::kWorldFiles) +
                    " (and 4999 more like it, at line 10, line 17, line 24, ...; orbix --check "
                    "--verbose lists "
                    "every one)",
                "LEVELS\\LEVEL0.dll:29: more objects than the table holds (WORLDOBJECTS 3: objects "
                "0 to 3): this record and the 4995 after it are skipped" +
                    SeeReference(ReferenceSection::kWorldFiles)}));
  std::ostringstream out;
  EXPECT_EQ(CheckDataSet(set.Path(), out, true), kCheckProblems);
  const std::string printed = out.str();
  // Verbose output prints 5000 x problems plus the single table-full line: 5001 lines.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 5001);
}

TEST(DataCheckTest, AlikeProblemsKeepTheirPlaceAmongTheOthers) {
  CheckReport report;
  report.Add("a", 1, "first");
  for (int line = 2; line <= 6; ++line)
    report.Add("b", line, "same " + std::to_string(line), "same");
  report.Add("c", 0, "last");
  // The key is shared across files: d's problem joins b's group, which makes 4 + 1 = 5 more.
  // Verbose output gives all eight problems one by one.
  report.Add("d", 9, "same elsewhere", "same");
  EXPECT_EQ(report.Lines(), (std::vector<std::string>{
                                "a:1: first",
                                "b:2: same 2 (and 5 more like it, at line 3, line 4, line 5, ...; "
                                "orbix --check --verbose lists every one)",
                                "c: last"}));
  EXPECT_EQ(report.Lines(true).size(), 8u);
  // Few alike are shown one by one.
  CheckReport few;
  // Three alike problems are still printed one by one.
  for (int line = 1; line <= 3; ++line) few.Add("b", line, "same " + std::to_string(line), "same");
  EXPECT_EQ(few.Lines().size(), 3u);
}

// Settings under which the game shows nothing, or the editor cannot be used or left.
TEST(DataCheckTest, SettingsThatLeaveNoScreenOrEditor) {
  struct Case {
    const char* what;
    std::function<void(SmallDataSet&)> change;
    std::vector<Expected> expected;
  };
  auto map = [](std::vector<std::pair<std::string, std::string>> records) {
    records.insert(records.begin(), {"TILEFILE", "_DATA\\gfxlist.txt"});
    records.push_back({"WORLDOBJECTS", "3"});
    records.push_back({"CLEARCOLOUR", "0,0,40"});
    return KeyedText(records);
  };
  const Case cases[] = {
      {"WINDOWMODE 2",
       [](SmallDataSet& s) {
         s.Put("_DATA/app.txt", KeyedText({{"NAME", "small"},
                                           {"WINDOWMODE", "2"},
                                           {"WIDTH", "640"},
                                           {"HEIGHT", "400"},
                                           {"RESBASEW", "640"},
                                           {"RESBASEH", "400"},
                                           {"APPINIFILE", "_DATA\\paths.txt"}}));
       },
       {{"_DATA\\app.txt", 7,
         "WINDOWMODE 2 is neither 1 (a window) nor 0 (the full screen): orbix opens no screen",
         ReferenceSection::kConfiguration}}},
      {"BUILDMODE 2",
       [&](SmallDataSet& s) {
         s.Put("_DATA/map.txt", map({{"BUILDMODE", "2"}, {"WORLDMODE", "FREE"}}));
       },
       {{"_DATA\\map.txt", 7,
         "BUILDMODE 2 starts the editor, but F9 sets it to 1 minus its value (-1, then 2 again): "
         "the game never starts"}}},
      {"WORLDMODE in lower case",
       [&](SmallDataSet& s) {
         s.Put("_DATA/map.txt", map({{"BUILDMODE", "1"}, {"WORLDMODE", "free"}}));
       },
       {{"_DATA\\map.txt", 11,
         "WORLDMODE 'free' is neither FREE nor GRID (upper case): orbix starts on a black screen "
         "that only Escape ends"}}},
      {"no WORLDMODE",
       [&](SmallDataSet& s) { s.Put("_DATA/map.txt", map({})); },
       {{"_DATA\\map.txt", 0,
         "no WORLDMODE record: F9 in the game leads to a black screen that only Escape ends"}}},
      {"WORLDMODE GRID",
       [&](SmallDataSet& s) {
         s.Put("_DATA/map.txt", map({{"WORLDMODE", "GRID"}}));
       },
       {{"_DATA\\map.txt", 7,
         "WORLDMODE GRID: F9 in the game opens the grid editor, which places nothing"}}},
      {"palette items too small to click",
       [](SmallDataSet& s) {
         s.Put("_DATA/gui.txt", KeyedText({{"GUIOBJECTSIZE", "1"}}));
       },
       {{"_DATA\\gui.txt", 3,
         "GUIOBJECTSIZE 1: no click picks a palette item that small, so the editor has no type to "
         "place",
         ReferenceSection::kConfiguration}}},
      {"no palette item size",
       [](SmallDataSet& s) {
         s.Put("_DATA/gui.txt", KeyedText({{"GUITOP", "0"}}));
       },
       {{"_DATA\\gui.txt", 0, "no GUIOBJECTSIZE record (size 0): no click picks"}}},
      {"no development folder",
       [](SmallDataSet& s) { std::filesystem::remove_all(s.Path() + "DEV"); },
       {{"_DATA\\paths.txt", 15,
         "DEVELOPEPATH names 'DEV\\', which is not a folder of the data set: the editor saves its "
         "world (F11)",
         ReferenceSection::kConfiguration}}},
  };
  // Each change is made to a fresh set, so the expected list holds only the problems that change
  // brings on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDataSet set;
    c.change(set);
    ExpectProblems(set, c.expected);
  }
}

}  // namespace

namespace {

// 64 bytes of run-length BMP that declare 16384 x 3900 pixels (250 MB decoded).
std::string PictureBomb() {
  std::string bmp = "BM";
  // Appends v least significant byte first, four bytes; le16 below does the same with two.
  auto le32 = [&bmp](uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i));
  };
  auto le16 = [&bmp](uint32_t v) {
    for (int i = 0; i < 2; ++i) bmp += static_cast<char>(v >> (8 * i));
  };
  le32(64);
  le16(0);
  le16(0);
  le32(62);
  le32(40);
  le32(16384);
  le32(3900);
  le16(1);
  le16(8);
  le32(1);
  le32(2);
  le32(2835);
  le32(2835);
  le32(2);
  le32(0);
  bmp += std::string("\0\0\0\0\xff\xff\xff\0", 8);
  bmp += std::string("\0\1", 2);
  return bmp;
}

// What a data set from anyone could do to the player: each found before the first start.
TEST(DataCheckTest, WhatAHostileDataSetWouldDo) {
  // Reading a FIFO can wait forever for a writer, and reading /dev/zero never ends. Both are
  // expected to be named from their file type alone.
  SmallDataSet set;
  ScratchDirectory outside;
  outside.Put("victim.txt", "victim");
  ASSERT_TRUE(
      MakeLink((outside.Path() + "victim.txt").c_str(), (set.Path() + "COPYRIGHT.txt").c_str()));
  ASSERT_TRUE(MakeFifo((set.Path() + "GFX/pipe.png").c_str()));
  ASSERT_TRUE(MakeLink("/dev/zero", (set.Path() + "GFX/zero.png").c_str()));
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
  // The file outside the set keeps its content after the check has run.
  EXPECT_EQ(outside.Take("victim.txt"), "victim");
}

}  // namespace
