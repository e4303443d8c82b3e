#pragma once
// The keyed-record format shared by every configuration file: records of four lines (key,
// ignored line, value, ignored line), keys compared byte for byte, records applied in file
// order so that a key given twice keeps its last value.
#include <span>
#include <string>

// One key a reader knows and what its value does to the engine state.
struct KeyedSetting {
  const char* key;
  void (*apply)(const std::string& value);
};

// Reads the file as file number 0, applying each record whose key is in the table (the key
// line is left in engine.iniKey). A record cut short by the end of the file reads its
// missing lines as empty. Returns 0 when the file cannot be opened, non-zero otherwise.
int ReadKeyedFile(const std::string& path, std::span<const KeyedSetting> settings);
