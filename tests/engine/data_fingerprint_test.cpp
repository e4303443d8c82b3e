/*
 * Checks the data-set fingerprint that replays are matched against. A fingerprint taken after
 * start-up is compared, through FingerprintDifference, with one taken after each edit to the data
 * files. Edits the engine does not read must give an empty result; any other edit gives a message
 * naming the file. The older digest forms are checked to still match the data they came from, and
 * the text comparison is checked on hand-made digests.
 */
#include "engine/data_fingerprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/replay_header.h"
#include "engine/startup.h"
#include "replay_test_fixture.h"
#include "runtime/process/program_end_catcher.h"

namespace {

namespace fs = std::filesystem;

// Whole file as bytes; a file that cannot be opened reads as empty.
std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& bytes) {
  // Truncates, so shorter content leaves none of the old bytes behind.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Only the first occurrence is replaced; when it is missing the ASSERT fails the test and the file
// is not written.
void Replace(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = FileContent(path);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " in " << path;
  Write(path, text.replace(at, from.size(), to));
}

// Turns every CRLF into LF by dropping each carriage return.
std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

using DataFingerprintTest = ReplayGameTest;

// What the engine reads decides, not the bytes; and what differs is named by its file.
TEST_F(DataFingerprintTest, OnlyWhatTheEngineReadsCountsAndADifferenceNamesItsFile) {
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  const std::string recorded = FingerprintText(DataFingerprint());
  struct Case {
    const char* name;
    std::vector<std::string> files;  // put back after the case
    std::function<void()> edit;
    std::string difference;
  };
  // Per these cases, line ends, unread lines, overridden values, records past the end marker,
  // window presentation and unknown keys leave the fingerprint unchanged. A played configuration
  // value, an object's place, a picture or a descriptor value each names its file.
  const Case cases[] = {
      {"every line end LF",
       {"_DATA/app.txt", "TYPES/PLAYER.dll", "LEVELS/LEVEL1.dll"},
       [] {
         for (const char* f : {"_DATA/app.txt", "TYPES/PLAYER.dll", "LEVELS/LEVEL1.dll"})
           Write(f, WithoutCarriageReturns(FileContent(f)));
       },
       ""},
      {"ignored lines of a record",
       {"_DATA/app.txt"},
       [] { Replace("_DATA/app.txt", "WIDTH\r\n{\r\n", "WIDTH\r\nthe width\r\n"); },
       ""},
      {"a value given twice, the first one overridden",
       {"_DATA/app.txt"},
       [] { Write("_DATA/app.txt", "WIDTH\r\n{\r\n640\r\n}\r\n" + FileContent("_DATA/app.txt")); },
       ""},
      {"a record after the end marker",
       {"LEVELS/LEVEL1.dll"},
       [] {
         // A TILE record appended after the level's end marker is expected not to count.
         Write("LEVELS/LEVEL1.dll",
               FileContent("LEVELS/LEVEL1.dll") + "TILE\r\n6\r\n10\r\n10\r\n5\r\n5\r\n0\r\n");
       },
       ""},
      {"a configuration value the game plays by",
       {"_DATA/app.txt"},
       [] { Replace("_DATA/app.txt", "RESBASEW\r\n{\r\n1280\r\n", "RESBASEW\r\n{\r\n1279\r\n"); },
       "_DATA/app.txt (its RESBASEW, RESBASEH, PICTUREALPHA or APPINIFILE) differs"},
      {"the window mode, as the data set's own advice has it",
       {"_DATA/app.txt"},
       [] { Replace("_DATA/app.txt", "WINDOWMODE\r\n{\r\n1\r\n", "WINDOWMODE\r\n{\r\n0\r\n"); },
       ""},
      {"the window's size, place, title and bars",
       {"_DATA/app.txt"},
       [] {
         // Width, title and the R value change together, and none of them is expected to count.
         Replace("_DATA/app.txt", "WIDTH\r\n{\r\n1280\r\n", "WIDTH\r\n{\r\n1279\r\n");
         Replace("_DATA/app.txt", "orBix", "orBix in a window");
         Replace("_DATA/app.txt", "\r\nR\r\n{\r\n8\r\n", "\r\nR\r\n{\r\n200\r\n");
       },
       ""},
      {"a key no reader knows",
       {"_DATA/app.txt"},
       [] {
         Write("_DATA/app.txt", FileContent("_DATA/app.txt") + "MYNOTE\r\n{\r\nhello\r\n}\r\n");
       },
       ""},
      {"an object's place",
       {"LEVELS/LEVEL1.dll"},
       [] { Replace("LEVELS/LEVEL1.dll", "\r\n723\r\n", "\r\n724\r\n"); },
       "LEVELS/LEVEL1.dll differs"},
      {"a picture of the graphics list",
       {"_DATA/gfxlist.txt"},
       [] { Replace("_DATA/gfxlist.txt", "sky.png", "sky2.png"); },
       "_DATA/gfxlist.txt differs"},
      {"a descriptor value",
       {"TYPES/PLAYER.dll"},
       [] {
         Replace("TYPES/PLAYER.dll", "worldFTileRotate\r\n0\r\n", "worldFTileRotate\r\n3\r\n");
       },
       "TYPES/PLAYER.dll differs"},
      {"a descriptor value given twice, the first one overridden",
       {"TYPES/PLAYER.dll"},
       [] {
         // The prepended 3 is followed by the file's own 0, which the expectation treats as the
         // value that counts, so nothing differs.
         Write("TYPES/PLAYER.dll", "worldFTileRotate\r\n3\r\n" + FileContent("TYPES/PLAYER.dll"));
       },
       ""},
      {"a descriptor gone",
       {"TYPES/PLAYER.dll"},
       [] { fs::remove("TYPES/PLAYER.dll"); },
       "TYPES/PLAYER.dll is missing here"},
      {"a level more",
       {},
       [] { fs::copy_file("LEVELS/LEVEL1.dll", "LEVELS/LEVEL5.dll"); },
       "LEVELS/LEVEL5.dll is not in the recorded data set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> kept;
    for (const std::string& file : c.files) kept.emplace_back(file, FileContent(file));
    c.edit();
    EXPECT_EQ(FingerprintDifference(recorded, DataFingerprint()), c.difference);
    // Edited files are written back and any copied level removed before the next case. The ASSERT
    // then stops the test if the restore failed, so one case cannot spoil the ones after it.
    for (const auto& [file, bytes] : kept) Write(file, bytes);
    fs::remove("LEVELS/LEVEL5.dll");
    ASSERT_EQ(FingerprintDifference(recorded, DataFingerprint()), "");
  }
}

// Replays recorded before descriptor values were digested took descriptors as four-line
// records: their fingerprint is still taken that way, so they keep playing.
TEST_F(DataFingerprintTest, TheFirstDescriptorDigestIsStillTakenForTheReplaysThatHoldIt) {
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  // The four-line-record digest must differ from the current one, or the test could not tell the
  // two apart.
  const std::string first = FingerprintText(DataFingerprint(DescriptorDigest::kFourLineRecords));
  EXPECT_NE(first, FingerprintText(DataFingerprint()));
  const std::string kept = FileContent("TYPES/PLAYER.dll");
  // This change is expected to be invisible to the four-line digest. The file is put back even if
  // that expectation fails, because EXPECT does not return.
  Replace("TYPES/PLAYER.dll", "worldFTileTransparency\r\n255\r\n",
          "worldFTileTransparency\r\n254\r\n");
  EXPECT_EQ(FingerprintDifference(first, DataFingerprint(DescriptorDigest::kFourLineRecords)), "");
  Write("TYPES/PLAYER.dll", kept);
}

// Replays recorded before only the settings that count were digested took every key: a
// window mode changed since (to any of its values) still plays them, any other value does not.
TEST_F(DataFingerprintTest, ReplaysThatDigestedEveryKeyStillPlayAfterTheWindowModeChanged) {
  ASSERT_FALSE(RunUntilProgramEnd(PrepareEngine).ended);
  // The header holds a digest of every key with no window mode, paired with the name of its
  // descriptor digest.
  const ReplayHeader header = {{"data files", FingerprintText(DataFingerprint(
                                                  DescriptorDigest::kPairs,
                                                  {.everyKey = true, .windowMode = std::nullopt}))},
                               {"descriptor digest", "pairs"}};
  EXPECT_EQ(DataSetDifference(header), "");
  const std::string kept = FileContent("_DATA/app.txt");
  // Each mode is tried on the original file, restored at the end of each pass, because Replace
  // searches for the mode-1 text. Both 0 and 2 must match, while the RESBASEW change after the
  // loop must not.
  for (const char* mode : {"0", "2"}) {
    SCOPED_TRACE(mode);
    Replace("_DATA/app.txt", "WINDOWMODE\r\n{\r\n1\r\n",
            std::string("WINDOWMODE\r\n{\r\n") + mode + "\r\n");
    EXPECT_EQ(DataSetDifference(header), "");
    Write("_DATA/app.txt", kept);
  }
  Replace("_DATA/app.txt", "RESBASEW\r\n{\r\n1280\r\n", "RESBASEW\r\n{\r\n1279\r\n");
  EXPECT_EQ(DataSetDifference(header), "_DATA/app.txt differs");
  Write("_DATA/app.txt", kept);
}

// Names are compared as the engine finds files: without regard to case.
TEST(DataFingerprintText, NamesMatchWithoutRegardToCaseAndSeveralDifferencesAreListed) {
  const std::vector<DataFileDigest> now = {{"_DATA/app.txt", "1", {}},
                                           {"LEVELS/LEVEL1.dll", "2", {}},
                                           {"TYPES/A.dll", "3", {}},
                                           {"TYPES/B.dll", "4", {}}};
  // Recorded text has one digest and one name per line, and names that differ only in case match.
  EXPECT_EQ(FingerprintDifference(
                "1 _data/APP.TXT\n2 levels/level1.dll\n3 types/a.dll\n4 types/b.dll\n", now),
            "");
  // Here app.txt (9 against 1) and B.dll (8 against 4) are listed with "differ". C.dll, recorded
  // but absent now, follows after a semicolon as missing here.
  EXPECT_EQ(
      FingerprintDifference("9 _DATA/app.txt\n2 LEVELS/LEVEL1.dll\n3 TYPES/A.dll\n8 TYPES/B.dll\n"
                            "5 TYPES/C.dll\n",
                            now),
      "_DATA/app.txt, TYPES/B.dll differ; TYPES/C.dll is missing here");
}

}  // namespace
