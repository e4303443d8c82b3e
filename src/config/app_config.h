#pragma once
// The application configuration chain: the root file names the application settings, which
// name the paths file, which names the codec, GUI and map settings files. Read once at
// start-up; nothing is ever written back.
#include <string>

// Root file ("_DATA\ini.txt"): the name of the application settings file. Fatal when the
// file cannot be opened.
void ReadRootIni(const std::string& path);
// Screen, window and design resolution, and the name of the paths file. Fatal when the file
// cannot be opened.
void ReadAppSettings(const std::string& name);
// Directories and file names, each prefixed with appDirectory. Fatal when the file cannot
// be opened.
void ReadPathSettings(const std::string& name);
// File-name suffixes of graphics, sounds and music; a missing file changes nothing.
void ReadCodecSettings();
// Placement of the editor's palette strip; a missing file changes nothing.
void ReadGuiSettings();

// Shows the "ZORA ERROR " box naming the file and ends the program.
[[noreturn]] void ReportFileError(const std::string& path);
