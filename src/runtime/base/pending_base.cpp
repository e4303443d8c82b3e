// Placeholder bodies for the base family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime/base/text_file.h"
#include "runtime/base/directory_listing.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text.h"
#include "runtime/base/services.h"

// Each body here ignores its arguments and returns zero, empty text or nothing, so every open,
// listing and lookup reports that nothing was found or stored.
void InitFileTable() {}
int OpenTextForRead(int file, const std::string& name) { return 0; }
int CreateTextFile(int file, const std::string& name) { return 0; }
std::string ReadTextLine(int file) { return {}; }
int WriteTextLine(int file, const std::string& text) { return 0; }
int AtEndOfFile(int file) { return 0; }
void CloseTextFile(int file) {}
// Gives 0 for every number, so no file ever reads as open.
int FileIsOpen(int file) { return 0; }
void CloseAllFiles() {}
std::string CurrentDirectoryPath() { return {}; }
int StartDirectoryListing(int listing, const std::string& directory, const std::string& pattern) { return 0; }
int NextDirectoryItem(int listing) { return 0; }
std::string DirectoryItemName(int listing) { return {}; }
void EndDirectoryListing(int listing) {}
std::string ResolvePath(const std::string& path) { return {}; }
std::string IntToText(int value) { return {}; }
int TextToInt(const std::string& text) { return 0; }
float TextToFloat(const std::string& text) { return 0; }
std::string FloatToText(float value, int decimals) { return {}; }
std::string FloatToTextDefault(float value) { return {}; }
// Gives 0 for any text; TextEqual and TextGreater below likewise give 0, read as not equal and not
// greater.
int TextLength(const std::string& text) { return 0; }
std::string TextLeft(const std::string& text, int n) { return {}; }
std::string TextMiddle(const std::string& text, int start, int length) { return {}; }
int FindInText(const std::string& text, const std::string& search, int start) { return 0; }
int TextEqual(const std::string& a, const std::string& b) { return 0; }
int TextGreater(const std::string& a, const std::string& b) { return 0; }
// Gives 0, the value the packing gives for three zero components, whatever components are passed.
int PackColour(int red, int green, int blue) { return 0; }
int RandomUpTo(int maximum) { return 0; }
// Returns at once for any time, neither sleeping nor yielding.
void PauseMillis(int milliseconds) {}
