#pragma once
// Numbered directory listings with patterns matched without regard to case.
#include <string>

int StartDirectoryListing(int listing, const std::string& directory, const std::string& pattern);
int NextDirectoryItem(int listing);
std::string DirectoryItemName(int listing);
void EndDirectoryListing(int listing);
