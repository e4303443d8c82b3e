// A world file is complete when whole records reach the end marker; a reload takes nothing
// less.
#include <gtest/gtest.h>

#include "runtime/base/text_file.h"
#include "world/world_files.h"
#include "world_test_support.h"

namespace {

// Each case writes w.dll and checks IsCompleteWorldFile's verdict, and also that its reason
// contains the expected text; an empty expected text matches any reason.
TEST(WorldFileComplete, WholeRecordsUpToTheEndMarker) {
  ScratchDirectory dir;
  InitFileTable();
  const struct {
    const char* name;
    std::vector<std::string> lines;
    bool complete;
    const char* why;
  } cases[] = {
      {"empty world", {"ENGINETILEINFOEND"}, true, ""},
      {"two records",
       {"TILE", "1", "2", "3", "4", "5", "0", "TILE", "1", "2", "3", "4", "5", "6",
        "ENGINETILEINFOEND"},
       true,
       ""},
      {"lines after the marker are never read", {"ENGINETILEINFOEND", "TILE"}, true, ""},
      {"no end marker", {"TILE", "1", "2", "3", "4", "5", "0"}, false, "no ENGINETILEINFOEND"},
      {"empty file", {}, false, "no ENGINETILEINFOEND"},
      {"record cut short at the end", {"TILE", "1", "2", "3"}, false, "line 1 is cut short"},
      {"record cut short by the marker",
       {"TILE", "1", "2", "3", "4", "5", "0", "TILE", "1", "2", "ENGINETILEINFOEND"},
       false,
       "line 8 is cut short"},
  };
  for (const auto& c : cases) {
    PutLines(dir, "w.dll", c.lines);
    std::string why;
    EXPECT_EQ(IsCompleteWorldFile(dir.Path() + "w.dll", why), c.complete) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
  std::string why;
  // A file that does not exist counts as incomplete.
  EXPECT_FALSE(IsCompleteWorldFile(dir.Path() + "missing.dll", why));
}

}  // namespace
