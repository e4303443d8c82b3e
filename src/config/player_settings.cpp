#include "config/player_settings.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <iostream>

#include "config/player_setting_keys.h"
#include "config/setting_bounds.h"
#include "runtime/base/background_writes.h"
#include "runtime/base/whole_file.h"
#include "runtime/platform/user_folders.h"

namespace fs = std::filesystem;

namespace {

// A settings file is a screenful of lines; a larger one is no settings file.
constexpr std::uint64_t kLargestSettingsFile = kMebibyte;
// Problems beyond these are counted, not listed: a file of garbage is one mistake.
constexpr size_t kProblemsListed = 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool IsComment(std::string_view line) {
  const std::string_view t = Trim(line);
  return t.empty() || t[0] == '#' || t[0] == ';';
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<bool> ParseBool(std::string_view value) {
  const std::string v = Lower(value);
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  return std::nullopt;
}

std::optional<int> ParseInt(std::string_view value, int low, int high) {
  int n = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (error != std::errc() || end != value.data() + value.size() || n < low || n > high)
    return std::nullopt;
  return n;
}

// Splits "key = value"; false for a line without "=".
bool SplitLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  key = Trim(line.substr(0, equals));
  value = Trim(line.substr(equals + 1));
  return true;
}

std::string QuotedText(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Applies one key; the problem text when the key is unknown or the value bad.
std::string Apply(PlayerSettings& s, std::string_view key, std::string_view value) {
  if (const PlayerSettingKey* row = PlayerSettingNamed(key)) {
    switch (row->kind) {
      case PlayerValueKind::kFlag:
        if (const std::optional<bool> b = ParseBool(value)) {
          row->set(s, *b ? 1 : 0);
          return {};
        }
        break;
      case PlayerValueKind::kNumber:
        if (const std::optional<int> n = ParseInt(value, row->low, row->high)) {
          row->set(s, *n);
          return {};
        }
        break;
      case PlayerValueKind::kChoice:
        for (int choice = 0; choice < 2; ++choice)
          if (Lower(value) == row->choices[choice]) {
            row->set(s, choice);
            return {};
          }
        break;
    }
    const std::string needs = row->kind == PlayerValueKind::kNumber
                                  ? "a whole number from " + PlayerValuesInWords(*row)
                                  : PlayerValuesInWords(*row);
    return QuotedText(key) + " needs " + needs + ", not " + QuotedText(value);
  }
  if (const std::optional<GameAction> action = ActionNamed(key)) {
    std::string bad;
    if (!ParseInputList(value, s.controls.bindings[static_cast<int>(*action)], bad))
      return QuotedText(key) + " names no key, pad button or mouse button " + QuotedText(bad);
    return {};
  }
  return "unknown setting '" + std::string(key) + "'";
}

// The file's text; nothing, with the reason, when it is there but cannot be used. A file
// that is not there reads as empty.
std::optional<std::string> ReadSettingsFile(const fs::path& file, std::string& reason) {
  std::string text;
  if (ReadWholeFile(file.string(), kLargestSettingsFile, text, reason)) return text;
  if (errno == ENOENT) return std::string();
  return std::nullopt;
}

}  // namespace

PlayerSettings ParsePlayerSettings(std::string_view text, std::vector<SettingsProblem>& problems) {
  PlayerSettings settings;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty() || number == 0) {
    ++number;
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (IsComment(line)) continue;
    std::string_view key, value;
    std::string problem = SplitLine(line, key, value)
                              ? Apply(settings, key, value)
                              : "expected 'key = value', not '" + std::string(Trim(line)) + "'";
    if (!problem.empty()) problems.push_back({number, std::move(problem)});
  }
  return settings;
}

fs::path PlayerSettingsPath() {
  const fs::path home = SettingsHome();
  return home.empty() ? home : home / kPlayerSettingsFolder / kPlayerSettingsFile;
}

PlayerSettings LoadPlayerSettings(std::ostream& report) {
  std::vector<std::string>& told = PlayerSettingsProblems();
  told.clear();
  const fs::path file = PlayerSettingsPath();
  if (file.empty()) return {};
  std::string reason;
  const std::optional<std::string> text = ReadSettingsFile(file, reason);
  if (!text) {
    told.push_back("not reading " + file.string() + ": " + reason +
                   "; playing with the default settings");
    report << "orbix: " << told.back() << "\n";
    return {};
  }
  std::vector<SettingsProblem> problems;
  PlayerSettings settings = ParsePlayerSettings(*text, problems);
  for (size_t i = 0; i < problems.size() && i < kProblemsListed; ++i)
    told.push_back(file.string() + ":" + std::to_string(problems[i].line) + ": " +
                   problems[i].message);
  if (problems.size() > kProblemsListed)
    told.push_back(file.string() + ": " + std::to_string(problems.size() - kProblemsListed) +
                   " more lines skipped, as the ones above");
  for (const std::string& line : told) report << line << "\n";
  return settings;
}

std::vector<std::string>& PlayerSettingsProblems() {
  static std::vector<std::string> problems;
  return problems;
}

PlayerSettings& RunPlayerSettings() {
  static PlayerSettings settings;
  return settings;
}

std::string SetSettingInText(std::string_view text, std::string_view key, std::string_view value) {
  std::string out;
  if (text.starts_with(kByteOrderMark)) {
    out = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  // The last line of the key wins when reading, so that is the one to change.
  size_t lineStart = std::string_view::npos, lineEnd = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    std::string_view k, v;
    if (!IsComment(line) && SplitLine(line, k, v) && k == key) {
      lineStart = at;
      lineEnd = end;
    }
    at = end + 1;
  }
  const std::string entry = std::string(key) + " = " + std::string(value);
  if (lineStart != std::string_view::npos) {
    std::string_view line = text.substr(lineStart, lineEnd - lineStart);
    const std::string keep = line.ends_with('\r') ? "\r" : "";
    return out + std::string(text.substr(0, lineStart)) + entry + keep +
           std::string(text.substr(lineEnd));
  }
  // A new line ends as the file's lines do.
  const size_t firstEnd = text.find('\n');
  const std::string newLineEnd = firstEnd != std::string_view::npos && firstEnd > 0 &&
                                         text[firstEnd - 1] == '\r'
                                     ? "\r\n"
                                     : "\n";
  out += text;
  if (!text.empty() && out.back() != '\n') out += newLineEnd;
  return out + entry + newLineEnd;
}

void RecordPlayerSetting(std::string_view key, std::string_view value) {
  RecordPlayerSettings({{std::string(key), std::string(value)}});
}

void RecordPlayerSettings(const std::vector<SettingValue>& values) {
  const fs::path file = PlayerSettingsPath();
  if (file.empty() || values.empty()) return;
  // The background writer takes the writes in order, so changes made one after the other
  // land in the file one after the other, each on the file the one before left.
  QueueWrite([file, values] {
    std::error_code code;
    fs::create_directories(file.parent_path(), code);
    // A file that cannot be read is not replaced by one line of it.
    std::string failure;
    const std::optional<std::string> before = ReadSettingsFile(file, failure);
    // The player's file may be a link into a dotfile repository: the linked file is the one
    // to change, keeping its permissions.
    if (before) {
      std::string text = *before;
      for (const SettingValue& setting : values)
        text = SetSettingInText(text, setting.key, setting.value);
      if (ReplaceFile(file.string(), text, LinkAtTarget::kFollow, failure))
        return WriteOutcome{true, ""};
    }
    std::string keys;
    for (const SettingValue& setting : values) keys += (keys.empty() ? "" : ", ") + setting.key;
    std::cerr << "orbix: cannot record " + keys + " in " + file.string() + ": " + failure + "\n";
    return WriteOutcome{false, failure};
  });
}
