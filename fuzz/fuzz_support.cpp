#include "fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "state/engine_state.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScratchPrefix = "orbix-fuzz-";

// In memory when the machine has a shared-memory file system and TMPDIR names no other
// place: the readers under test open a file for every input.
fs::path TemporaryRoot() {
  std::error_code error;
  if (!std::getenv("TMPDIR") && fs::is_directory("/dev/shm", error)) return "/dev/shm";
  return fs::temp_directory_path(error);
}

// A process that stopped on a finding never removed its directory; the next one does.
void RemoveDirectoriesOfEndedProcesses(const fs::path& root) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(root, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    const std::string pid = name.substr(std::char_traits<char>::length(kScratchPrefix));
    if (pid.empty() ||
        !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    if (!fs::exists("/proc/" + pid, error)) fs::remove_all(entry.path(), error);
  }
}

// The directory of this process, named after its id; removed at exit.
class Scratch {
 public:
  Scratch() {
    const fs::path root = TemporaryRoot();
    RemoveDirectoriesOfEndedProcesses(root);
    path_ = root / (kScratchPrefix + std::to_string(getpid()));
    std::error_code error;
    fs::remove_all(path_, error);
    fs::create_directories(path_, error);
  }
  ~Scratch() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  std::string Path() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

}  // namespace

const std::string& FuzzScratchPath() {
  static Scratch scratch;
  static const std::string path = scratch.Path();
  return path;
}

std::string PutFuzzFile(const std::string& name, FuzzBytes bytes) {
  const std::string path = FuzzScratchPath() + name;
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  // A new file each time: truncating the old one would make the file system write it out.
  fs::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string PutFuzzFile(const std::string& name, const std::string& text) {
  return PutFuzzFile(name, FuzzBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void RemoveFuzzFilesExcept(const std::string& subdirectory,
                           std::initializer_list<const char*> keep) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(FuzzScratchPath() + subdirectory, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(keep.begin(), keep.end(), name) == keep.end())
      fs::remove_all(entry.path(), error);
  }
}

void ResetEngineForFuzzing() {
  engine = EngineState{};
  SetStartValues();
}
