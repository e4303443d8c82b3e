/*
 * Checks the directory listing: a start takes a directory and a wildcard pattern, and each step
 * then reports a matching entry of that directory alone, in a name order that ignores letter case.
 * Folders and patterns may be named with backslashes and in any case. List drives one whole walk
 * through handle 0 over the six scratch entries.
 */
#include "runtime/base/directory_listing.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/base/numbered_table.h"
#include "runtime/base/scratch_directory.h"

namespace {

class DirectoryListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {"Ship.PNG", "rock.png", "notes.txt", "README", "a.b.c", "Sub/deep.png"})
      dir.Put(name, "");
  }

  // The names a whole walk of a listing delivers; {"<none>"} when it does not start.
  std::vector<std::string> List(const std::string& directory, const std::string& pattern) {
    if (!StartDirectoryListing(0, directory, pattern)) return {"<none>"};
    std::vector<std::string> names;
    while (NextDirectoryItem(0) && names.size() < 100) names.push_back(DirectoryItemName(0));
    EndDirectoryListing(0);
    return names;
  }

  ScratchDirectory dir;
};

struct ListingCase {
  std::string directory;  // relative to the scratch directory
  std::string pattern;
  std::vector<std::string> names;
};

TEST_F(DirectoryListingTest, PatternsSelectNamesInNameOrder) {
  const std::vector<std::string> all = {"a.b.c",    "notes.txt", "README",
                                        "rock.png", "Ship.PNG",  "Sub"};
  const ListingCase cases[] = {
      {"", "*.png", {"rock.png", "Ship.PNG"}},
      {"", "*.PNG*", {"rock.png", "Ship.PNG"}},
      {"", "", all},
      {"", "*.*", all},
      {"", "*", all},
      {"", "?ock.*", {"rock.png"}},
      {"", "readme.*", {"README"}},
      {"", "*.zip", {"<none>"}},
      {"SUB", "*.png", {"deep.png"}},
      {"sub\\", "*.png", {"deep.png"}},
      {"", "sub\\*.PNG", {"deep.png"}},
      {"missing", "*.*", {"<none>"}},
  };
  for (const ListingCase& c : cases) {
    std::string directory = dir.Path() + c.directory;
    // The slashes of the scratch path become backslashes, so every case names its directory with
    // backslashes only.
    for (char& ch : directory)
      if (ch == '/') ch = '\\';
    EXPECT_EQ(List(directory, c.pattern), c.names) << c.directory << " + " << c.pattern;
  }
}

TEST_F(DirectoryListingTest, FirstNextMakesTheFoundEntryCurrent) {
  int handle = StartDirectoryListing(-1, dir.Path() + "Sub", "*.*");
  ASSERT_GE(handle, NumberedTable<int>::kHandleBase);
  // The start already makes the first found entry current, and the first step reports that entry
  // again instead of moving past it.
  EXPECT_EQ(DirectoryItemName(handle), "deep.png");
  EXPECT_EQ(NextDirectoryItem(handle), 1);
  EXPECT_EQ(DirectoryItemName(handle), "deep.png");
  EXPECT_EQ(NextDirectoryItem(handle), 0);
  EXPECT_EQ(NextDirectoryItem(handle), 0);
  // Past the last entry, each step gives 0 and the name is empty; once the listing is ended, the
  // handle gives 0.
  EXPECT_EQ(DirectoryItemName(handle), "");
  EndDirectoryListing(handle);
  EXPECT_EQ(NextDirectoryItem(handle), 0);
}

TEST_F(DirectoryListingTest, ListsTheWorkingDirectoryForAnEmptyDirectoryText) {
  WorkingDirectoryChange change(dir.Path() + "Sub");
  EXPECT_EQ(List("", ""), std::vector<std::string>{"deep.png"});
}

}  // namespace
