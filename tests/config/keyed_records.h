#pragma once
// Configuration file contents in the keyed-record format, as the shipped files write them:
// key, "{", value, "}", each line ending in CR LF.
#include <string>
#include <utility>
#include <vector>

using KeyedRecords = std::vector<std::pair<std::string, std::string>>;

inline std::string KeyedText(const KeyedRecords& records) {
  std::string text;
  for (const auto& [key, value] : records) text += key + "\r\n{\r\n" + value + "\r\n}\r\n";
  return text;
}
