#pragma once
// Helpers for the world tests: a fresh engine state and line-oriented data files in a
// scratch directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/base/scratch_directory.h"
#include "state/engine_state.h"

// The engine at its start values.
inline void ResetEngineState() {
  engine = EngineState{};
  SetStartValues();
}

// Puts the lines, each ended with CR LF as the engine writes them.
inline void PutLines(const ScratchDirectory& dir, const std::string& name,
                     const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  dir.Put(name, bytes);
}

// The file's lines; every line must end in CR LF.
inline std::vector<std::string> TakeLines(const ScratchDirectory& dir, const std::string& name) {
  std::string bytes = dir.Take(name);
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << name << " does not end in CR LF";
  return lines;
}

inline bool FileExists(const ScratchDirectory& dir, const std::string& name) {
  return dir.Take(name) != "<missing>";
}
