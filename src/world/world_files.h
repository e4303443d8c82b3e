#pragma once
// World files: level worlds, the editor's world file and the grid file.
#include <string>
#include <vector>

#include "world/world_record.h"

void ClearWorld();
void LoadLevelWorld(const std::string& path);
// F6: reads the editor's world file as ReadDevWorld does and says how it went, on screen
// and on standard error.
void LoadDevWorld();
// Reads the editor's world file into the world, which it makes level 1; unsaved editor work
// is kept in the recovery file first. False, with the world as it was, when the file does
// not open (`why` then holds the reason), or the unsaved work cannot be kept or is still being
// kept (said already; `why` empty; F6's load comes again once it is kept).
bool ReadDevWorld(std::string* why = nullptr);
// F11: the world as it is now goes to the editor's world file through the background writer
// (background_writes.h); the outcome is said when the write has ended.
void SaveDevWorld();
// The world in the world file format, as the editor saves it.
std::string WorldFileText();
// Writes the world in the world file format; false when the file could not be made or
// written whole (an existing file then keeps its old contents), with the reason in `why`.
bool WriteWorldFile(const std::string& path, std::string* why = nullptr);
// Makes the folder of the editor's files when it is missing; false with the reason when it
// cannot be made. `made` tells whether it was made. Safe off the main loop's thread.
bool MakeWorldFolder(const std::string& folder, std::string* why, bool* made);
// The notice that the folder was made, on the main loop's thread.
void SayWorldFolderMade(const std::string& folder);
// Writes the records as they are, in the same way.
bool WriteWorldRecords(const std::string& path, const std::vector<WorldRecord>& records);
void LoadGridWorld();
// True when the file holds whole records up to the end marker; otherwise false with the
// reason (no end marker, a record cut short, unreadable).
bool IsCompleteWorldFile(const std::string& path, std::string& why);
// Loads the status font again at the size of the current screen, as the world that loaded it
// did; after the screen changed size under a running world.
void ReloadHudFontForScreen();
