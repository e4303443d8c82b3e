#pragma once
// Configuration files for tests, in the keyed-record format as the shipped files write them:
// key, "{", value, "}", each line ending in CR LF.
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/scratch_directory.h"

using KeyedRecords = std::vector<std::pair<std::string, std::string>>;

inline std::string KeyedText(const KeyedRecords& records) {
  std::string text;
  for (const auto& [key, value] : records) text += key + "\r\n{\r\n" + value + "\r\n}\r\n";
  return text;
}

// Puts the bytes into the scratch directory and gives the file's full path.
inline std::string PutFile(const ScratchDirectory& directory, const std::string& name,
                           const std::string& bytes) {
  directory.Put(name, bytes);
  return directory.Path() + name;
}
