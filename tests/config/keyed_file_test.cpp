/*
 * Tests ReadKeyedFile and ReportKeyedFileProblems against a settings table whose handlers all
 * append the current key and value to a global list, so a test sees which records were applied and
 * in what order. The key comes from engine.paths.iniKey, which holds the key line whenever a
 * handler runs. The fixture clears the engine state and the list before each test, and the
 * table-driven test clears the list again for each case. The cases fix line endings, the four-line
 * record layout, key matching, value length limits and files that end early.
 */
#include "config/keyed_file.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/config_files.h"
#include "state/engine_state.h"
#include "state/maker_problems.h"

namespace {

using Applied = std::vector<std::pair<std::string, std::string>>;
// The list is global because Record is a free function that receives only the value.
Applied applied;

void Record(const std::string& value) { applied.emplace_back(engine.paths.iniKey, value); }

// Only TITLE sets the fourth field, and only TITLE is accepted with a value over 4096 bytes in the
// cases below.
const KeyedSetting kRecordingSettings[] = {
    {"A", Record}, {"WIDTH", Record, true}, {"TITLE", Record, false, true}};

struct ReadingCase {
  const char* name;
  std::string bytes;
  Applied expected;
};

class KeyedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    applied.clear();
  }
  Applied ReadBytes(const std::string& bytes) {
    // A non-zero result means the file was found. Every reading case expects that, even the empty
    // file.
    EXPECT_NE(ReadKeyedFile(PutFile(scratch_, "settings.txt", bytes), kRecordingSettings), 0);
    return applied;
  }
  ScratchDirectory scratch_;
};

TEST_F(KeyedFileTest, ReadingRules) {
  using namespace std::string_literals;
  // 4097 is one byte past the 4096-byte longest value that an ordinary key accepts.
  const std::string overlong(4097, 'x');
  const std::string longest(4096, 'x');
  // Records are read as fixed groups of four lines, with the key on the first and the value on the
  // third. A leading blank line therefore puts "A" on an unexamined second line, and every later
  // record is misaligned.
  const ReadingCase cases[] = {
      {"CR LF lines", "A\r\n{\r\n1\r\n}\r\n", {{"A", "1"}}},
      {"LF, CR and CR LF mixed", "A\n{\r1\r\n}\n", {{"A", "1"}}},
      {"NUL ends a line", "A\0{\0v\0}\0"s, {{"A", "v"}}},
      {"LF then CR ends two lines", "A\n\rv\r\n}\r\n", {{"A", "v"}}},
      {"lines 2 and 4 are never examined", "A\r\nA\r\nv\r\nWIDTH\r\n", {{"A", "v"}}},
      {"every occurrence applied in turn", "A\n{\n1\n}\nA\n{\n2\n}\n", {{"A", "1"}, {"A", "2"}}},
      {"unknown key skipped with its record", "Z\n{\nA\n}\nA\n{\n2\n}\n", {{"A", "2"}}},
      {"lower-case key skipped", "width\n{\n800\n}\n", {}},
      {"key with a trailing blank skipped", "WIDTH \n{\n800\n}\n", {}},
      {"key with a leading tab skipped", "\tWIDTH\n{\n800\n}\n", {}},
      {"value kept untrimmed", "A\n{\n  x \t\n}\n", {{"A", "  x \t"}}},
      {"binary bytes kept", "A\n{\n\xff\x01\x7f\x80\n}\n", {{"A", "\xff\x01\x7f\x80"}}},
      {"record cut after the key", "A", {{"A", ""}}},
      {"record cut before the last line", "A\n{\n5", {{"A", "5"}}},
      {"blank line shifts every record", "\nA\n{\n1\n}\n", {}},
      {"empty file", "", {}},
      {"name of 4 KiB", "A\n{\n" + longest + "\n}\n", {{"A", longest}}},
      {"name longer than 4 KiB skipped", "A\n{\n" + overlong + "\n}\nA\n{\n2\n}\n", {{"A", "2"}}},
      {"number longer than 4 KiB skipped", "WIDTH\n{\n" + overlong + "\n}\n", {}},
      {"a title may be longer", "TITLE\n{\n" + overlong + "\n}\n", {{"TITLE", overlong}}},
  };
  for (const ReadingCase& c : cases) {
    applied.clear();
    const Applied got = ReadBytes(c.bytes);
    EXPECT_TRUE(got == c.expected) << c.name;
  }
}

TEST_F(KeyedFileTest, MissingFileIsReportedAndAppliesNothing) {
  EXPECT_EQ(ReadKeyedFile(scratch_.Path() + "absent.txt", kRecordingSettings), 0);
  EXPECT_TRUE(applied.empty());
}

// A file with a line of megabytes is broken, not a file of settings: it counts as missing.
TEST_F(KeyedFileTest, FileWithALineOverOneMebibyteCountsAsMissing) {
  // The oversized line comes after a valid A record, and the test expects nothing applied. So the
  // size check happens before any handler runs.
  const std::string path = PutFile(
      scratch_, "settings.txt",
      "A\n{\n1\n}\nTITLE\n{\n" + std::string((1 << 20) + 1, 'x') + "\n}\n");
  EXPECT_EQ(ReadKeyedFile(path, kRecordingSettings), 0);
  EXPECT_TRUE(applied.empty());
}

// iniKey is left holding the key line of the last record, even a key the table does not know.
TEST_F(KeyedFileTest, LeavesTheLastKeyLineInIniKey) {
  ReadBytes("A\n{\n1\n}\nOTHER\n{\n2\n}\n");
  EXPECT_EQ(engine.paths.iniKey, "OTHER");
}

// A file read again while the game runs (a maker's edit under --watch) tells its mistakes in
// the words of the first reading, and changes nothing the game runs with.
TEST_F(KeyedFileTest, ProblemsReadAgainApplyNothing) {
  MakerReport report;
  CollectMakerProblems(&report);
  const std::string path = PutFile(scratch_, "settings.txt",
                                   "A\n{\n1\n}\nWIDHT\n{\n9\n}\nA\n{\n2\n}");
  ASSERT_NE(ReadKeyedFile(path, kRecordingSettings), 0);
  const std::vector<MakerProblem> first = report.problems();
  ASSERT_EQ(first.size(), 2u);  // the misspelt key, and A given again
  applied.clear();
  // The report is emptied so the comparison sees only what the second pass reported.
  report = MakerReport();
  engine.paths.iniKey = "kept";
  EXPECT_NE(ReportKeyedFileProblems(path, kRecordingSettings), 0);
  EXPECT_EQ(report.problems(), first);
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(engine.paths.iniKey, "kept");
  // A missing file gives 0 from the checking pass, as it does from ReadKeyedFile.
  EXPECT_EQ(ReportKeyedFileProblems(path + ".gone", kRecordingSettings), 0);
  // The collector is cleared because `report` is a local that goes away when the test ends.
  CollectMakerProblems(nullptr);
}

}  // namespace
