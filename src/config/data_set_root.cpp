/*
 * Builds paths that hang off the descriptor folder and the root settings file, and tells whether a
 * folder holds a data set.
 */
#include "config/data_set_root.h"

#include <system_error>

#include "runtime/base/path_resolve.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"

std::string DescriptorFilePath(const std::string& name) {
  return engine.config.descriptorPath + name + kDataFileExtension;
}

std::string RootSettingsFileShown() {
  std::string shown = kRootSettingsFile;
  for (char& c : shown)
    if (c == '\\') c = '/';
  return shown;
}

// Joined with a backslash, matching the backslash spelling of kRootSettingsFile.
std::string RootSettingsPath(const std::string& directory) {
  return directory + "\\" + kRootSettingsFile;
}

bool HoldsDataSet(const std::filesystem::path& directory) {
  // With an error_code, exists reports false on failure rather than throwing.
  std::error_code code;
  const std::string prefix = directory.empty() ? std::string() : directory.string() + "/";
  return std::filesystem::exists(FilesystemPath(ResolvePath(prefix + kRootSettingsFile)), code);
}
