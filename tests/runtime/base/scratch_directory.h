#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it
// when the test ends; plus helpers to put and take exact bytes.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_system.h"

class ScratchDirectory {
 public:
  ScratchDirectory() { path_ = MakeScratchFolder("orbix-test"); }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory's path with "/" at the end.
  std::string Path() const { return path_ + "/"; }

  // Writes bytes to the relative name, making the directories on the way.
  void Put(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = path_ + "/" + name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  void MakeDirectory(const std::string& name) const {
    std::filesystem::create_directories(path_ + "/" + name);
  }

  // The file's bytes, or "<missing>".
  std::string Take(const std::string& name) const {
    std::ifstream in(path_ + "/" + name, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  size_t EntryCount() const {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++count;
    return count;
  }

 private:
  std::string path_;
};

// Runs the test body in another working directory and goes back afterwards.
class WorkingDirectoryChange {
 public:
  explicit WorkingDirectoryChange(const std::string& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~WorkingDirectoryChange() { std::filesystem::current_path(previous_); }
  WorkingDirectoryChange(const WorkingDirectoryChange&) = delete;
  WorkingDirectoryChange& operator=(const WorkingDirectoryChange&) = delete;

 private:
  std::filesystem::path previous_;
};
