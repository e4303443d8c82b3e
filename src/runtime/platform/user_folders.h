#pragma once
// The folders that are the player's own, and where the program itself lies. On Linux the
// XDG base directories (an absolute XDG_CONFIG_HOME or XDG_DATA_HOME, else ~/.config and
// ~/.local/share); on Windows the roaming and the local application-data folders.
#include <filesystem>
#include <string>

// Where the player's settings live (they follow the player from machine to machine on
// Windows); empty when there is no such place.
std::filesystem::path SettingsHome();
// Where the player's own copy of an installed game lives; empty when there is no such
// place, with the reason in `why`.
std::filesystem::path DataHome(std::string& why);
// The running program's own file; empty when the system does not say.
std::filesystem::path ProgramFile();
