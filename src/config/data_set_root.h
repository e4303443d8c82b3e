#pragma once
// The root of a data set: the one configuration file whose place is fixed, from which the
// chain names every other. A folder that holds it is a data set.
#include <filesystem>
#include <string>

// Relative to the data directory, in the spelling of the data made for this engine.
inline constexpr const char* kRootSettingsFile = "_DATA\\ini.txt";

// The extension of the engine's own data files: levels, editor worlds, type descriptors.
inline constexpr const char* kDataFileExtension = ".dll";

// The descriptor file of the type named `name`, in the descriptor folder of the paths file.
std::string DescriptorFilePath(const std::string& name);

// The root file's place as players and makers read it, with "/" between its parts
// ("_DATA/ini.txt").
std::string RootSettingsFileShown();

// The root file of the data set in `directory`, as the configuration reader takes it.
std::string RootSettingsPath(const std::string& directory);

// Whether `directory` (the current one when empty) holds a data set: anything at the root
// file's place, found in any letter case, counts, a broken root included, so that the
// configuration reader (or --check) says what is wrong with it rather than "no data set".
bool HoldsDataSet(const std::filesystem::path& directory);
