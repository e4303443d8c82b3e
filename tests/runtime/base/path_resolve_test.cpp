/*
 * Tests ResolvePath, which maps a path written in any letter case, with backslashes or slashes, to
 * the spelling found on disk. A component that matches an existing entry takes that entry's
 * spelling, and the rest keep their written form. Repeated separators collapse to one "/".
 */
#include "runtime/base/path_resolve.h"

#include <gtest/gtest.h>

#include "runtime/base/scratch_directory.h"

namespace {

struct PathCase {
  std::string written;
  std::string resolved;
};

TEST(ResolvePath, FindsEachComponentWithoutRegardToCase) {
  ScratchDirectory dir;
  dir.Put("Data/Sub/File.TXT", "");
  const std::string root = dir.Path();
  // A trailing separator survives. A missing folder keeps its written name, and so does everything
  // below it. "." and ".." are matched as entries and never folded away, so "Data/./Sub/../Sub"
  // stays as written.
  const PathCase cases[] = {
      {"Data/Sub/File.TXT", "Data/Sub/File.TXT"},
      {"data\\sub\\file.txt", "Data/Sub/File.TXT"},
      {"DATA\\\\SUB//\\file.txt", "Data/Sub/File.TXT"},
      {"data\\sub\\", "Data/Sub/"},
      {"data\\sub\\New.txt", "Data/Sub/New.txt"},
      {"data\\Missing\\file.txt", "Data/Missing/file.txt"},
      {"data\\.\\sub\\..\\SUB\\file.txt", "Data/./Sub/../Sub/File.TXT"},
  };
  for (const PathCase& c : cases)
    EXPECT_EQ(ResolvePath(root + c.written), root + c.resolved) << c.written;
}

TEST(ResolvePath, PrefersTheExactNameOverOtherCases) {
  ScratchDirectory dir;
  dir.Put("map.dll", "lower");
  dir.Put("MAP.dll", "upper");
  EXPECT_EQ(ResolvePath(dir.Path() + "map.dll"), dir.Path() + "map.dll");
  EXPECT_EQ(ResolvePath(dir.Path() + "MAP.dll"), dir.Path() + "MAP.dll");
  // Map.DLL matches neither name exactly, so either spelling is accepted as long as repeated calls
  // pick the same one.
  std::string other = ResolvePath(dir.Path() + "Map.DLL");
  EXPECT_EQ(other, ResolvePath(dir.Path() + "Map.DLL")) << "the choice is stable";
  EXPECT_TRUE(other == dir.Path() + "map.dll" || other == dir.Path() + "MAP.dll");
}

TEST(ResolvePath, ResolvesRelativePathsFromTheWorkingDirectory) {
  ScratchDirectory dir;
  dir.Put("_DATA/Ini.txt", "");
  WorkingDirectoryChange change(dir.Path());
  // A relative input stays relative, with no working-directory prefix added.
  EXPECT_EQ(ResolvePath("_data\\ini.TXT"), "_DATA/Ini.txt");
  EXPECT_EQ(ResolvePath("COPYRIGHT.txt"), "COPYRIGHT.txt");
  EXPECT_EQ(ResolvePath(""), "");
}

}  // namespace
