/*
 * Each listing reads its directory once, keeps the names matching the pattern, sorts them by
 * NameOrderLess and stores them in a numbered table. NextDirectoryItem and DirectoryItemName then
 * walk the stored names with a cursor, and EndDirectoryListing, or a new start under the same
 * number, drops them.
 */
#include "runtime/base/directory_listing.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/base/ascii_case.h"
#include "runtime/base/name_pattern.h"
#include "runtime/base/numbered_table.h"
#include "runtime/base/path_resolve.h"
#include "runtime/platform/file_system.h"

namespace {

// The matching names, taken all at once and sorted, so generated lists come out the same
// on every machine whatever order the file system keeps.
struct Listing {
  std::vector<std::string> names;
  // Index of the current name; it stays 0 on the first NextDirectoryItem, since started is false
  // until then.
  size_t current = 0;
  bool started = false;
};

NumberedTable<Listing>& Listings() {
  static NumberedTable<Listing> listings;
  return listings;
}

std::vector<std::string> MatchingNames(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> names;
  ListFolder(directory, names);
  std::erase_if(names, [&](const std::string& name) { return !MatchesNamePattern(name, pattern); });
  std::sort(names.begin(), names.end(), NameOrderLess);
  return names;
}

}  // namespace

int StartDirectoryListing(int listing, const std::string& directory, const std::string& pattern) {
  // The old listing under this number is dropped even if the new search then finds nothing.
  if (listing != -1) Listings().Remove(listing);
  std::string search = directory;
  if (!search.empty() && search.back() != '\\') search += '\\';
  search += pattern.empty() ? "*.*" : pattern;

  // The pattern may carry directories of its own ("sub\*.png"): only its last part matches.
  std::string resolvedSearch = ResolvePath(search);
  // The resolved search is split at its last '/': without one the whole is the name pattern and
  // the directory is empty.
  size_t slash = resolvedSearch.rfind('/');
  std::string namePattern = resolvedSearch.substr(slash + 1);
  std::string searchDirectory = slash == std::string::npos ? ""
                                                           : resolvedSearch.substr(0, slash + 1);

  auto entry = std::make_unique<Listing>();
  entry->names = MatchingNames(searchDirectory, namePattern);
  // No match gives 0 and stores nothing.
  if (entry->names.empty()) return 0;
  return Listings().Put(listing, std::move(entry));
}

int NextDirectoryItem(int listing) {
  return Listings().Use(listing, 0, [](Listing& l) {
    if (!l.started) {
      l.started = true;
    } else if (l.current < l.names.size()) {
      ++l.current;
    }
    return l.current < l.names.size() ? 1 : 0;
  });
}

std::string DirectoryItemName(int listing) {
  return Listings().Use(listing, std::string(), [](Listing& l) {
    return l.current < l.names.size() ? l.names[l.current] : std::string();
  });
}

void EndDirectoryListing(int listing) { Listings().Remove(listing); }
