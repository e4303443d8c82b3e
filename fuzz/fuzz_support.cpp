#include "fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>

#include "engine/engine_state.h"
#include "runtime/base/scratch_directory.h"

namespace {

ScratchDirectory& Scratch() {
  // In memory when the machine has a shared-memory file system and TMPDIR names no other
  // place: the readers under test open a file for every input.
  std::error_code error;
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", error))
    setenv("TMPDIR", "/dev/shm", 0);
  // Destroyed at exit, which removes the directory and what the inputs left in it.
  static ScratchDirectory directory;
  return directory;
}

}  // namespace

const std::string& FuzzScratchPath() {
  static const std::string path = Scratch().Path();
  return path;
}

std::string PutFuzzFile(const std::string& name, FuzzBytes bytes) {
  const std::string path = FuzzScratchPath() + name;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  // A new file each time: truncating the old one would make the file system write it out.
  std::filesystem::remove(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string PutFuzzFile(const std::string& name, const std::string& text) {
  return PutFuzzFile(name, FuzzBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void RemoveFuzzFilesExcept(const std::string& subdirectory,
                           std::initializer_list<const char*> keep) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(FuzzScratchPath() + subdirectory, error)) {
    const std::string name = entry.path().filename().string();
    if (std::find(keep.begin(), keep.end(), name) == keep.end())
      std::filesystem::remove_all(entry.path(), error);
  }
}

void ResetEngineForFuzzing() {
  engine = EngineState{};
  SetStartValues();
}
