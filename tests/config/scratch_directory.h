#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it
// when the test ends. Optionally the process works inside it for the test's duration.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class ScratchDirectory {
 public:
  enum Mode { kStayOutside, kWorkInside };

  explicit ScratchDirectory(Mode mode = kStayOutside) {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbix-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    if (mode == kWorkInside) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDirectory() {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Absolute path of a file inside ("/" separated).
  std::string Path(const std::string& relative) const { return (path_ / relative).string(); }

  // Writes the bytes exactly, making the directories on the way.
  std::string Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

  std::string Read(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
