// The title's lines: the engine's own unless the data set names its own credit and title
// text files, each taken alone, within the bounds the title block has room for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "present/screen_text.h"
#include "state/engine_state.h"
#include "support/test_system.h"

namespace {

class TitleText : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset first so that no path left by another test names a file; TearDown resets again so
    // these paths do not reach later tests.
    engine = EngineState{};
    folder_ = MakeScratchFolder("title-text");
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    // Errors are ignored so that a folder left behind does not fail the test.
    std::filesystem::remove_all(folder_, ignored);
    engine = EngineState{};
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    // Binary mode, so line ends such as \r\n reach the file exactly as written.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::string folder_;
};

TEST_F(TitleText, WithoutFilesTheEngineLinesShowUnchanged) {
  ReadTitleTexts();
  EXPECT_EQ(TitleBlockLines(), ScreenTitleLines());
  // Six lines: the first three are the credits part and the last three the title part, as the next
  // test replaces them.
  EXPECT_EQ(ScreenTitleLines().size(), 6u);
  engine.config.titleTextPath = folder_ + "/missing.txt";
  ReadTitleTexts();
  EXPECT_EQ(TitleBlockLines(), ScreenTitleLines());
}

TEST_F(TitleText, CreditsAndTitleEachReplaceTheirOwnPart) {
  const std::vector<std::string>& own = ScreenTitleLines();
  // The \r\n endings and the trailing blank line give two lines, not three.
  engine.config.titleTextPath = Write("title.txt", "Star Run\r\nPress Space\r\n\r\n");
  ReadTitleTexts();
  EXPECT_EQ(TitleBlockLines(),
            (std::vector<std::string>{own[0], own[1], own[2], "Star Run", "Press Space"}));
  engine.config.creditTextPath = Write("credits.txt", "By me\n");
  ReadTitleTexts();
  EXPECT_EQ(TitleBlockLines(), (std::vector<std::string>{"By me", "Star Run", "Press Space"}));
  engine.config.titleTextPath.clear();
  ReadTitleTexts();
  EXPECT_EQ(TitleBlockLines(), (std::vector<std::string>{"By me", own[3], own[4], own[5]}));
  // An empty file has nothing to show: the engine's lines stay.
  engine.config.creditTextPath = Write("empty.txt", "");
  ReadTitleTexts();
  EXPECT_EQ(TitleBlockLines(), own);
}

TEST_F(TitleText, LinesBeyondTheBoundsAreLeftOutOrCut) {
  std::string bytes;
  // That is kMaxTitleTextLines + 3 lines: the first kMaxTitleTextLines are kept and the three
  // after them are counted as left out.
  for (int k = 1; k <= kMaxTitleTextLines + 3; ++k) bytes += "line " + std::to_string(k) + "\n";
  const TitleTextFile many = ReadTitleTextFile(Write("many.txt", bytes));
  EXPECT_TRUE(many.opened);
  EXPECT_EQ(many.lines.size(), static_cast<size_t>(kMaxTitleTextLines));
  EXPECT_EQ(many.lines.back(), "line " + std::to_string(kMaxTitleTextLines));
  EXPECT_EQ(many.linesLeftOut, 3);
  const TitleTextFile wide = ReadTitleTextFile(
      Write("wide.txt", std::string(kMaxTitleLineBytes + 50, 'w') + "\nok\n"));
  // The overlong line is cut to kMaxTitleLineBytes and counted once, and the line after it is
  // still read.
  ASSERT_EQ(wide.lines.size(), 2u);
  EXPECT_EQ(wide.lines[0].size(), static_cast<size_t>(kMaxTitleLineBytes));
  EXPECT_EQ(wide.linesCut, 1);
  EXPECT_FALSE(ReadTitleTextFile(folder_ + "/none.txt").opened);
}

}  // namespace
