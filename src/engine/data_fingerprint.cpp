#include "engine/data_fingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/base/ascii_case.h"
#include "runtime/base/fnv_digest.h"
#include "runtime/base/path_resolve.h"
#include "state/engine_state.h"

namespace {

namespace fs = std::filesystem;

std::string AsciiLower(std::string text) {
  for (char& c : text) c = FoldCase(c);
  return text;
}

class Digest {
 public:
  void Add(const std::string& bytes) {
    fnv_.AddBytes(bytes);
    fnv_.AddValue(0xFF);   // the end of one item
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv_.value()));
    return text;
  }

 private:
  FnvDigest fnv_{kHistoricFnvSeed};
};

// The file's name as the engine knows it and its bytes; a missing file counts as such.
void AddFile(Digest& digest, const std::string& enginePath, const std::string& name) {
  digest.Add(name);
  std::ifstream file(ResolvePath(enginePath), std::ios::binary);
  if (!file) {
    digest.Add("(missing)");
    return;
  }
  digest.Add(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
}

// The regular files of a directory whose lower-case name starts with `prefix` and ends with
// `suffix`, in name order.
std::vector<fs::path> FilesOf(const fs::path& directory, const std::string& prefix,
                              const std::string& suffix) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = AsciiLower(entry.path().filename().string());
    if (name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) &&
        name.ends_with(suffix))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void AddFilesOf(Digest& digest, const std::string& enginePathPrefix, const std::string& suffix) {
  const fs::path resolved = ResolvePath(enginePathPrefix);
  const bool isDirectory = !enginePathPrefix.empty() &&
                           (enginePathPrefix.back() == '\\' || enginePathPrefix.back() == '/');
  const fs::path directory = isDirectory ? resolved : resolved.parent_path();
  const std::string prefix = isDirectory ? "" : AsciiLower(resolved.filename().string());
  for (const fs::path& file : FilesOf(directory.empty() ? "." : directory, prefix, suffix))
    AddFile(digest, file.string(), AsciiLower(file.filename().string()));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> DataFingerprint() {
  const EngineState& e = engine;
  Digest config;
  for (const std::string* path : {&e.iniFilePath, &e.appIniScriptPath, &e.appPathsFile,
                                  &e.mapIniPath, &e.codecsIniPath, &e.guiIniPath})
    AddFile(config, *path, AsciiLower(fs::path(ResolvePath(*path)).filename().string()));

  Digest types;
  AddFile(types, e.tileIniPath, "type list");
  AddFile(types, e.tileFile, "graphics list");
  AddFilesOf(types, e.descriptorPath, ".dll");

  Digest levels;
  AddFilesOf(levels, e.gameBasePath, AsciiLower(e.levelFileExtension));

  return {{"configuration", config.Hex()}, {"tile types", types.Hex()}, {"levels", levels.Hex()}};
}
