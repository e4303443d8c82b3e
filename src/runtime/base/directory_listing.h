#pragma once
// Numbered directory listings. The search is directory + "\" + pattern (the backslash only
// when the directory is not empty and does not end in one; an empty pattern is "*.*"), and
// the pattern's last part selects names as name_pattern.h describes. Entries come in name
// order without regard to case, the same on every machine; "." and ".." are never listed.
// The first NextDirectoryItem makes the first entry current; DirectoryItemName is empty
// once the entries have run out.
#include <string>

int StartDirectoryListing(int listing, const std::string& directory, const std::string& pattern);
int NextDirectoryItem(int listing);
std::string DirectoryItemName(int listing);
void EndDirectoryListing(int listing);
