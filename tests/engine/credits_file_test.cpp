#include "engine/credits_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/config_files.h"
#include "runtime/base/unprivileged_user.h"
#include "support/test_system.h"

namespace {

// Splits at each CRLF and fails if bytes follow the last one: "a", CRLF, CRLF, "b", CRLF yields a,
// an empty line and b, and start ends at 8, the text's size.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

TEST(CreditsFile, HasTwentyFourLinesWithItsGapsAndTheFigure) {
  ScratchDirectory scratch;
  WorkingDirectoryChange inside(scratch.Path());
  WriteCreditsFile();
  const std::vector<std::string> lines = CrLfLines(scratch.Take("COPYRIGHT.txt"));
  ASSERT_EQ(lines.size(), 24u);
  for (int n = 1; n <= 20; ++n) {
    const bool gap = n == 12 || n == 19;
    EXPECT_EQ(lines[n - 1].empty(), gap) << "line " << n;
  }
  for (int n = 21; n <= 24; ++n) {
    const std::string& line = lines[n - 1];
    EXPECT_NE(line.find('#'), std::string::npos) << "line " << n;
    EXPECT_EQ(line.find_first_not_of("# "), std::string::npos) << "line " << n;
  }
}

TEST(CreditsFile, ReplacesAnOlderFileOfItsOwnCompletely) {
  ScratchDirectory scratch;
  WorkingDirectoryChange inside(scratch.Path());
  WriteCreditsFile();
  const std::string fresh = scratch.Take("COPYRIGHT.txt");
  // The planted file holds one of the engine's own lines, so it is expected to count as the
  // engine's and be replaced; its 100000-byte tail shows that no old bytes survive the rewrite.
  scratch.Put("COPYRIGHT.txt", "older credits\r\n" + std::string(kCreditsLines[12]) + "\r\n" +
                                   std::string(100000, 'z'));
  WriteCreditsFile();
  EXPECT_EQ(scratch.Take("COPYRIGHT.txt"), fresh);
  EXPECT_EQ(scratch.Take("ORBIX-CREDITS.txt"), "<missing>");
}

// A game's own COPYRIGHT.txt is the maker's work: the engine's credits go beside it.
TEST(CreditsFile, KeepsTheGamesOwnAndWritesItsOwnBeside) {
  ScratchDirectory scratch;
  WorkingDirectoryChange inside(scratch.Path());
  scratch.Put("COPYRIGHT.txt", "My Game (c) its maker\r\nAll rights reserved.\r\n");
  WriteCreditsFile();
  EXPECT_EQ(scratch.Take("COPYRIGHT.txt"), "My Game (c) its maker\r\nAll rights reserved.\r\n");
  const std::vector<std::string> lines = CrLfLines(scratch.Take("ORBIX-CREDITS.txt"));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], kCreditsLines[0]);
}

TEST(CreditsFile, ThatCannotBeCreatedIsLeftAlone) {
  ScratchDirectory scratch;
  WorkingDirectoryChange inside(scratch.Path());
  // A directory holds the file's name, so the file cannot be created; the call must return and
  // leave the directory in place.
  std::filesystem::create_directory(scratch.Path() + "COPYRIGHT.txt");
  WriteCreditsFile();
  EXPECT_TRUE(std::filesystem::is_directory(scratch.Path() + "COPYRIGHT.txt"));
}

// A credits file the user made read-only is theirs: the start leaves it as it is.
TEST(CreditsFile, ARewriteSparesAReadOnlyFile) {
  ScratchDirectory scratch;
  WorkingDirectoryChange inside(scratch.Path());
  scratch.Put("COPYRIGHT.txt", "my own notes");
  // Root ignores the 0444 mode, so the write runs as an unprivileged owner of the directory, for
  // whom the mode binds.
  GiveToUnprivilegedUser(scratch.Path());
  SetFileMode((scratch.Path() + "COPYRIGHT.txt").c_str(), 0444);
  EXPECT_EQ(RunAsUnprivilegedUser([] {
              WriteCreditsFile();
              return 0;
            }),
            0);
  EXPECT_EQ(scratch.Take("COPYRIGHT.txt"), "my own notes");
}

}  // namespace
