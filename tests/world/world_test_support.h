#pragma once
// Helpers for the world tests: a fresh engine state and a scratch data directory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_state.h"

// The engine at its start values.
inline void ResetEngineState() {
  engine = EngineState{};
  SetStartValues();
}

// A directory removed with everything in it when the test ends.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbix-world-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory as the engine keeps directories: ending in a separator.
  std::string Dir() const { return root_.string() + "/"; }
  std::string Path(const std::string& name) const { return (root_ / name).string(); }

  void MakeDir(const std::string& name) const { std::filesystem::create_directories(root_ / name); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  // Lines written with CR LF, the last one terminated too.
  void WriteLines(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    Write(name, bytes);
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(root_ / name); }
  std::string Read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The file's lines; every line must end in CR LF.
  std::vector<std::string> Lines(const std::string& name) const {
    std::string bytes = Read(name);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
      lines.push_back(bytes.substr(start, end - start));
    }
    EXPECT_EQ(start, bytes.size()) << name << " ends without CR LF";
    return lines;
  }

 private:
  std::filesystem::path root_;
};
