#include "engine/data_fingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "config/data_set_root.h"
#include "config/setting_keys.h"
#include "config/setting_tables.h"
#include "runtime/base/ascii_case.h"
#include "runtime/base/fnv_digest.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file_stream.h"
#include "runtime/base/whole_file.h"
#include "state/engine_state.h"
#include "world/world_file_format.h"
#include "runtime/platform/file_system.h"

namespace {

namespace fs = std::filesystem;

std::string AsciiLower(std::string text) {
  for (char& c : text) c = FoldCase(c);
  return text;
}

// FNV-1a with the seed the first replays were recorded with: their stored digests depend
// on it.
class Digest {
 public:
  void Add(const std::string& bytes) {
    fnv_.AddBytes(bytes);
    fnv_.AddValue(0xFF);  // the end of one item
  }
  std::string Hex() const {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(fnv_.value()));
    return text;
  }

 private:
  FnvDigest fnv_{kHistoricFnvSeed};
};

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

// The files an engine path prefix names: every file of its directory when it ends in a
// separator, else those whose name starts with its last component.
std::vector<fs::path> FilesNamedBy(const std::string& enginePathPrefix, const std::string& suffix) {
  const fs::path resolved = FilesystemPath(ResolvePath(enginePathPrefix));
  const bool isDirectory = !enginePathPrefix.empty() &&
                           (enginePathPrefix.back() == '\\' || enginePathPrefix.back() == '/');
  const fs::path directory = isDirectory ? resolved : resolved.parent_path();
  const std::string prefix = isDirectory ? "" : AsciiLower(resolved.filename().string());
  return FilesOf(directory.empty() ? "." : directory, prefix, suffix);
}

// --- digests of what the engine reads ---

enum class Reading { kKeyedRecords, kPairs, kLines, kWorldRecords };

// The lines as the engine's reader splits them (CR, LF, CR LF or NUL end a line); empty
// when the file cannot be read, which `readable` tells.
std::vector<std::string> Lines(const std::string& resolvedPath, bool& readable) {
  std::vector<std::string> lines;
  std::error_code error;
  readable = fs::exists(FilesystemPath(resolvedPath), error);
  if (!readable) return lines;
  const std::unique_ptr<TextFileStream> file = TextFileStream::OpenForRead(resolvedPath);
  readable = file != nullptr;
  if (file)
    while (!file->AtEnd()) lines.push_back(file->ReadLine());
  return lines;
}

// Four-line records of key, ignored line, value, ignored line; the last value of a key
// wins, as the keyed reader applies them in file order.
std::map<std::string, std::string> KeyedValues(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> values;
  for (size_t i = 0; i < lines.size(); i += 4)
    values[lines[i]] = i + 2 < lines.size() ? lines[i + 2] : "";
  return values;
}

// Key and value lines, as type descriptors hold them; the last value of a key wins, and a
// pair the descriptor reader skips for its length counts for nothing.
std::map<std::string, std::string> PairValues(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> values;
  for (size_t i = 0; i < lines.size(); i += 2) {
    const std::string& value = i + 1 < lines.size() ? lines[i + 1] : std::string();
    if (lines[i].size() > kLongestNameOrNumber || value.size() > kLongestNameOrNumber) continue;
    values[lines[i]] = value;
  }
  return values;
}

void AddValues(Digest& digest, const std::map<std::string, std::string>& values) {
  for (const auto& [key, value] : values) {
    digest.Add(key);
    digest.Add(value);
  }
}

// Seven-line object records up to the end marker: whether the marker makes a new object,
// then the six numbers as the world reader takes them.
void AddWorldRecords(Digest& digest, const std::vector<std::string>& lines) {
  constexpr size_t kRecordLines = 7;
  for (size_t i = 0; i < lines.size() && lines[i] != kEndMarker; i += kRecordLines) {
    digest.Add(lines[i] == kObjectMarker ? "new" : "same");
    for (size_t k = 1; k < kRecordLines; ++k)
      digest.Add(std::to_string(i + k < lines.size() ? TextToInt(lines[i + k]) : 0));
  }
}

// The file's name in the data directory as found on disk, with "/" separators.
std::string DataName(const std::string& resolvedPath) {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  const fs::path relative = FilesystemPath(resolvedPath).lexically_relative(here);
  if (error || relative.empty() || relative.generic_string().starts_with("..")) return resolvedPath;
  return relative.generic_string();
}

DataFileDigest FileDigest(const std::string& resolvedPath, Reading reading) {
  bool readable = false;
  const std::vector<std::string> lines = Lines(resolvedPath, readable);
  Digest digest;
  if (!readable) {
    digest.Add("(missing)");
  } else if (reading == Reading::kKeyedRecords) {
    AddValues(digest, KeyedValues(lines));
  } else if (reading == Reading::kPairs) {
    AddValues(digest, PairValues(lines));
  } else if (reading == Reading::kWorldRecords) {
    AddWorldRecords(digest, lines);
  } else {
    for (const std::string& line : lines) digest.Add(line);
  }
  return {DataName(resolvedPath), digest.Hex(), {}};
}

// The graphics list the map settings name; start-up reads those only after the type list,
// which may write descriptors, so the name is taken from the file here.
std::string GraphicsListPath() {
  if (!engine.config.tileFile.empty()) return engine.config.tileFile;
  bool readable = false;
  const auto values = KeyedValues(Lines(ResolvePath(engine.config.mapIniPath), readable));
  const auto found = values.find(setting_key::kGraphicsList);
  return found == values.end() ? "" : found->second;
}

const std::string* const kConfigurationChain[] = {
    &engine.paths.iniFilePath, &engine.config.appIniScriptPath, &engine.config.appPathsFile,
    &engine.config.mapIniPath, &engine.config.codecsIniPath,    &engine.config.guiIniPath};
// The settings each file of the chain above is read with.
std::span<const KeyedSetting> (*const kChainSettings[])() = {RootSettingKeys,  AppSettingKeys,
                                                             PathSettingKeys,  MapSettingKeys,
                                                             CodecSettingKeys, GuiSettingKeys};
static_assert(std::size(kChainSettings) == std::size(kConfigurationChain));

// The values of one file of the chain that count: the keys of its reader, less those that
// only change how the game is shown.
DataFileDigest PlayedSettingsDigest(const std::string& resolvedPath,
                                    std::span<const KeyedSetting> settings) {
  bool readable = false;
  const auto values = KeyedValues(Lines(resolvedPath, readable));
  Digest digest;
  std::vector<std::string> counted;
  if (!readable) digest.Add("(missing)");
  for (const KeyedSetting& setting : settings) {
    if (setting.shown) continue;
    counted.push_back(setting.key);
    const auto found = values.find(setting.key);
    if (!readable || found == values.end()) continue;
    digest.Add(setting.key);
    digest.Add(found->second);
  }
  return {DataName(resolvedPath), digest.Hex(), counted};
}

// As replays recorded before took a file of the chain: every key of every record, the
// window mode taken as asked.
DataFileDigest EveryKeyDigest(const std::string& resolvedPath, const SettingsDigest& settings) {
  bool readable = false;
  auto values = KeyedValues(Lines(resolvedPath, readable));
  Digest digest;
  if (!readable) {
    digest.Add("(missing)");
  } else {
    if (settings.windowMode) {
      if (settings.windowMode->empty()) values.erase(setting_key::kWindowMode);
      else values[setting_key::kWindowMode] = *settings.windowMode;
    }
    AddValues(digest, values);
  }
  return {DataName(resolvedPath), digest.Hex(), {}};
}

// --- the byte digests of the first replays ---

// The bytes with the value line of the first record of `key` (a line of its own, two lines
// on) made `value`, each line keeping its own end.
void ReplaceRecordValue(std::string& bytes, const std::string& key, const std::string& value) {
  std::vector<std::pair<size_t, size_t>> lines;  // start, length without the end
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.emplace_back(start, end - start);
    start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  for (size_t i = 0; i + 2 < lines.size(); i += 4)
    if (bytes.compare(lines[i].first, lines[i].second, key) == 0) {
      bytes.replace(lines[i + 2].first, lines[i + 2].second, value);
      return;
    }
}

void AddFileBytes(Digest& digest, const std::string& enginePath, const std::string& name,
                  const std::optional<std::string>& windowMode = std::nullopt) {
  digest.Add(name);
  std::string bytes, reason;
  if (!ReadWholeFile(ResolvePath(enginePath), 256 * kMebibyte, bytes, reason)) {
    digest.Add("(missing)");
    return;
  }
  if (windowMode) ReplaceRecordValue(bytes, setting_key::kWindowMode, *windowMode);
  digest.Add(bytes);
}

void AddFilesBytes(Digest& digest, const std::string& enginePathPrefix, const std::string& suffix) {
  for (const fs::path& file : FilesNamedBy(enginePathPrefix, suffix))
    AddFileBytes(digest, file.string(), AsciiLower(file.filename().string()));
}

}  // namespace

std::vector<DataFileDigest> DataFingerprint(DescriptorDigest descriptors,
                                            const SettingsDigest& settings) {
  const Reading descriptorReading = descriptors == DescriptorDigest::kPairs
                                        ? Reading::kPairs
                                        : Reading::kKeyedRecords;
  const EngineState& e = engine;
  std::vector<DataFileDigest> files;
  for (size_t i = 0; i < std::size(kConfigurationChain); ++i) {
    const std::string path = ResolvePath(*kConfigurationChain[i]);
    const std::span<const KeyedSetting> keys = kChainSettings[i]();
    // The window mode tried stands only in the file whose reader knows it.
    const bool readsWindowMode = std::any_of(keys.begin(), keys.end(), [](const KeyedSetting& k) {
      return std::string_view(k.key) == setting_key::kWindowMode;
    });
    files.push_back(
        settings.everyKey
            ? EveryKeyDigest(path, readsWindowMode ? settings : SettingsDigest{true, std::nullopt})
            : PlayedSettingsDigest(path, keys));
  }
  files.push_back(FileDigest(ResolvePath(e.config.tileIniPath), Reading::kLines));
  files.push_back(FileDigest(ResolvePath(GraphicsListPath()), Reading::kLines));
  for (const fs::path& file : FilesNamedBy(e.config.descriptorPath, kDataFileExtension))
    files.push_back(FileDigest(file.string(), descriptorReading));
  for (const fs::path& file :
       FilesNamedBy(e.config.gameBasePath, AsciiLower(e.config.levelFileExtension)))
    files.push_back(FileDigest(file.string(), Reading::kWorldRecords));
  return files;
}

std::string FingerprintText(const std::vector<DataFileDigest>& files) {
  std::string text;
  for (const DataFileDigest& file : files) text += file.digest + " " + file.name + "\n";
  return text;
}

std::string FingerprintDifference(const std::string& recorded,
                                  const std::vector<DataFileDigest>& now) {
  // By name without regard to case, as the engine finds its files.
  std::map<std::string, std::pair<std::string, std::string>> then;  // name, digest
  size_t start = 0;
  while (start < recorded.size()) {
    size_t end = recorded.find('\n', start);
    if (end == std::string::npos) end = recorded.size();
    const std::string line = recorded.substr(start, end - start);
    const size_t space = line.find(' ');
    if (space != std::string::npos)
      then[AsciiLower(line.substr(space + 1))] = {line.substr(space + 1), line.substr(0, space)};
    start = end + 1;
  }
  std::vector<std::string> differ, onlyHere;
  for (const DataFileDigest& file : now) {
    const auto found = then.find(AsciiLower(file.name));
    if (found == then.end()) {
      onlyHere.push_back(file.name);
      continue;
    }
    if (found->second.second != file.digest) {
      std::string keys;
      for (size_t i = 0; i < file.counted.size(); ++i)
        keys += (i == 0 ? "" : i + 1 == file.counted.size() ? " or " : ", ") + file.counted[i];
      differ.push_back(keys.empty() ? file.name : file.name + " (its " + keys + ")");
    }
    then.erase(found);
  }
  std::vector<std::string> phrases;
  auto list = [&phrases](const std::vector<std::string>& names, const char* one, const char* many) {
    if (names.empty()) return;
    constexpr size_t kNamed = 5;
    std::string joined;
    for (size_t i = 0; i < names.size() && i < kNamed; ++i) joined += (i ? ", " : "") + names[i];
    if (names.size() > kNamed) joined += " and " + std::to_string(names.size() - kNamed) + " more";
    phrases.push_back(joined + (names.size() == 1 ? one : many));
  };
  std::vector<std::string> onlyThen;
  for (const auto& entry : then) onlyThen.push_back(entry.second.first);
  list(differ, " differs", " differ");
  list(onlyHere, " is not in the recorded data set", " are not in the recorded data set");
  list(onlyThen, " is missing here", " are missing here");
  std::string text;
  for (const std::string& phrase : phrases) text += (text.empty() ? "" : "; ") + phrase;
  return text;
}

std::vector<std::pair<std::string, std::string>> ByteFingerprint(
    const std::optional<std::string>& windowMode) {
  const EngineState& e = engine;
  Digest config;
  for (const std::string* path : kConfigurationChain)
    AddFileBytes(config, *path, AsciiLower(FilesystemPath(ResolvePath(*path)).filename().string()),
                 path == &engine.config.appIniScriptPath ? windowMode : std::nullopt);

  Digest types;
  AddFileBytes(types, e.config.tileIniPath, "type list");
  AddFileBytes(types, GraphicsListPath(), "graphics list");
  AddFilesBytes(types, e.config.descriptorPath, kDataFileExtension);

  Digest levels;
  AddFilesBytes(levels, e.config.gameBasePath, AsciiLower(e.config.levelFileExtension));

  return {{"configuration", config.Hex()}, {"tile types", types.Hex()}, {"levels", levels.Hex()}};
}
