// Type descriptors: key and value line pairs that give a tile type its properties.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "config/data_set_root.h"
#include "runtime/base/closest_word.h"
#include "runtime/base/nearest.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"
#include "state/maker_problems.h"
#include "state/reference_sections.h"
#include "world/default_descriptor.h"
#include "world/object_ids.h"
#include "world/tile_catalogue.h"

namespace {

// A descriptor value into a field, read as the field table's read column says.
template <typename Field>
void ReadInteger(Field& field, const std::string& v) {
  field = static_cast<Field>(TextToInt(v));
}
template <typename Field>
void ReadDecimal(Field& field, const std::string& v) {
  field = ConvertField<Field>(TextToFloat(v));
}
void ReadLine(std::string& field, const std::string& v) { field = v; }

struct DescriptorKey {
  const char* key;
  void (*apply)(TileType& t, const std::string& value);
  bool numeric;
};

#define ORBIX_DESCRIPTOR_KEY_integer(field, key) \
  {key, [](TileType& t, const std::string& v) { ReadInteger(t.field, v); }, true},
#define ORBIX_DESCRIPTOR_KEY_decimal(field, key) \
  {key, [](TileType& t, const std::string& v) { ReadDecimal(t.field, v); }, true},
#define ORBIX_DESCRIPTOR_KEY_line(field, key) \
  {key, [](TileType& t, const std::string& v) { ReadLine(t.field, v); }, false},
#define ORBIX_DESCRIPTOR_KEY_none(field, key)
#define ORBIX_DESCRIPTOR_KEY(field, object, type, tmpl, read, key, ...) \
  ORBIX_DESCRIPTOR_KEY_##read(field, key)

constexpr DescriptorKey kDescriptorKeys[] = {ORBIX_OBJECT_FIELDS(ORBIX_DESCRIPTOR_KEY)};

#undef ORBIX_DESCRIPTOR_KEY

// A field has a key exactly when the table says how its value is read, how editors show it
// and, for designers, what it takes and does.
#define ORBIX_READ_COLUMNS(field, object, type, tmpl, read, key, pair, value, copy, reset, replay, \
                           shown, range, words)                                                    \
  {#read, key, #shown, range, words},
constexpr struct {
  std::string_view read, key, shown, range, words;
} kReadColumns[] = {ORBIX_OBJECT_FIELDS(ORBIX_READ_COLUMNS)};
#undef ORBIX_READ_COLUMNS
constexpr bool EveryKeyIsRead() {
  for (const auto& c : kReadColumns)
    if ((c.read == "none") != c.key.empty()) return false;
  return true;
}
static_assert(EveryKeyIsRead(),
              "a field with a descriptor key needs a way to read it, and only such a field");
constexpr bool EveryKeyIsExplained() {
  for (const auto& c : kReadColumns)
    if (c.key.empty() != (c.shown == "none") || c.key.empty() != c.range.empty() ||
        c.key.empty() != c.words.empty())
      return false;
  return true;
}
static_assert(EveryKeyIsExplained(),
              "a field with a descriptor key needs its shown, range and words columns, and only "
              "such a field");

// A default descriptor is only ever created directly in the descriptor directory: a name
// from a hand-edited or damaged type list must not place files anywhere else.
bool CanCreateDescriptorFor(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos;
}

std::string SeeDescriptors() { return SeeReference(ReferenceSection::kDescriptors); }

// Every key a descriptor may hold: those read into fields, and those new descriptors are
// written with that set nothing.
std::vector<std::string_view> KnownDescriptorKeys() {
  std::vector<std::string_view> keys;
  for (const DescriptorKey& known : kDescriptorKeys) keys.push_back(known.key);
  for (const DescriptorPair& pair : DefaultDescriptorPairs()) {
    bool read = false;
    for (const DescriptorKey& known : kDescriptorKeys)
      read = read || pair.key == std::string_view(known.key);
    if (!read) keys.push_back(pair.key);
  }
  return keys;
}

// A key line that is a single word and no key: most likely a key mistyped. Lines with blanks
// (the notice at the end of the descriptors orbix writes) are words for people.
void ReportUnknownKey(const std::string& path, int line, const std::string& key) {
  // A number is a value that a missing line moved into a key's place: the pair before it
  // is reported for that.
  if (key.empty() || key.find_first_of(" \t") != std::string::npos || IsDecimalNumber(key)) return;
  const std::vector<std::string_view> known = KnownDescriptorKeys();
  for (std::string_view k : known)
    if (k == key) return;
  const std::string meant = ClosestWord(key, known);
  ReportMakerProblem(path, line,
                     "unknown key '" + key + "'" +
                         (meant.empty() ? "" : " (did you mean " + meant + "?)") +
                         (meant.empty() ? std::string(": its value is not read")
                                        : ": its value is not read (" + meant + " keeps its own)") +
                         ", and the type is made active" + SeeDescriptors(),
                     "unknown descriptor key");
}

// What the maker is told about one pair as the reader takes it.
void ReportPair(const std::string& path, int line, const std::string& key, const std::string& value,
                bool valueRead) {
  const bool known = IsNumericDescriptorKey(key) || key == "postEFFECT";
  if (!known) {
    ReportUnknownKey(path, line, key);
    return;
  }
  if (!valueRead) {
    ReportMakerProblem(
        path, line,
        "'" + key + "' has no value line after it: its value is empty" + SeeDescriptors());
    return;
  }
  if (IsNumericDescriptorKey(key) && !IsDecimalNumber(value))
    ReportMakerProblem(path, line + 1,
                       key + ": '" + value +
                           "' is not a number; only its leading digits are "
                           "read, if any" +
                           SeeDescriptors(),
                       "descriptor value not a number");
}

// Why start-up cannot make the file at `path` (an engine path): empty when it can.
std::string WhyNotMade(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path folder = FilesystemPath(ResolvePath(path)).parent_path();
  const std::string at = folder.empty() ? std::string(".") : folder.string();
  const std::string shown = ReportedName(path.substr(0, path.find_last_of("\\/") + 1));
  std::error_code code;
  if (!fs::is_directory(FilesystemPath(at), code))
    return "the folder '" + shown + "' does not exist";
  if (WriteAccess(at) != 0) return "the folder '" + shown + "' cannot be written";
  return "";
}

}  // namespace

std::string WhyFileCannotBeMade(const std::string& path) { return WhyNotMade(path); }

void ReportMissingDescriptor(int type) {
  const EngineState& e = engine;
  const std::string path = DescriptorFilePath(e.paths.typeName);
  const int line = type + 1;
  const std::string kind = "type without descriptor";
  if (e.paths.typeName.empty()) {
    ReportMakerProblem(e.config.tileIniPath, line,
                       "empty type name: the type has no descriptor" + SeeDescriptors(), kind);
  } else if (!CanCreateDescriptorFor(e.paths.typeName)) {
    ReportMakerProblem(e.config.tileIniPath, line,
                       "type name '" + e.paths.typeName +
                           "' holds a path: no descriptor is read or made" + SeeDescriptors(),
                       kind);
  } else if (const std::string why = WhyNotMade(path); !why.empty()) {
    ReportMakerProblem(e.config.tileIniPath, line,
                       "type " + e.paths.typeName + " has no descriptor '" + ReportedName(path) +
                           "', and " + why +
                           ", so none is made: the type stays inactive, with "
                           "every value 0, at every start" +
                           SeeDescriptors(),
                       kind);
  } else {
    ReportMakerProblem(
        e.config.tileIniPath, line,
        "type " + e.paths.typeName + " has no descriptor '" + ReportedName(path) +
            "': one is made with defaults at start-up, and the type stays inactive until "
            "the next start" +
            SeeDescriptors(),
        kind);
  }
}

void ApplyDescriptorPair(TileType& t, const std::string& key, const std::string& value) {
  for (const DescriptorKey& known : kDescriptorKeys) {
    if (key == known.key) {
      known.apply(t, value);
      return;
    }
  }
  t.active = 1;
}

void LoadTypeDescriptor(int type) {
  if (type < 0) return;
  if (static_cast<size_t>(type) >= engine.tileTypes.size()) engine.tileTypes.resize(type + 1);
  TileType& record = engine.tileTypes[type];
  record = TileType{};
  if (engine.paths.typeName.size() > kLongestNameOrNumber) {
    std::fprintf(
        stderr,
        "orbix: the name of tile type %d is longer than 4 KiB; the type has no descriptor\n", type);
    record.transparency = 255;
    return;
  }
  std::string path = DescriptorFilePath(engine.paths.typeName);
  if (TextFile file = TextFile::OpenForRead(path)) {
    for (int line = 1; !file.AtEnd(); line += 2) {
      std::string key = file.ReadLine();
      const bool valueRead = !file.AtEnd();
      std::string value = file.ReadLine();
      ReportPair(path, line, key, value, valueRead);
      if (key.size() > kLongestNameOrNumber || value.size() > kLongestNameOrNumber) {
        std::fprintf(stderr, "orbix: %s: a key or value longer than 4 KiB; pair skipped\n",
                     path.c_str());
        continue;
      }
      ApplyDescriptorPair(record, key, value);
    }
    file.Close();
    // A button's contacts are tested in the direction of its step: a button without one
    // touches nothing. worldFTileGlobalGravity gives a step down that does not move it.
    if (IsButtonId(record.id) && Nearest(record.moveH) == 0 &&
        Nearest(static_cast<double>(record.moveV) + record.globalGravity + record.gravity) == 0)
      ReportMakerProblem(path, 0,
                         "a button (worldFTileID " + IntToText(record.id) +
                             ") without a step "
                             "is never pressed: give it worldFTileGlobalGravity 1 (a step down "
                             "that does not move it), or worldFTileMoveH or worldFTileMoveV" +
                             SeeDescriptors());
    // Following only turns the type's steps toward the target: without steps it stays put.
    if (record.follow != 0 && ((record.moveH == 0 && record.moveV == 0) || record.velo == 0))
      ReportMakerProblem(path, 0,
                         "worldFTileFollow " + IntToText(record.follow) +
                             " does nothing: the "
                             "type needs non-zero worldFTileMoveH or worldFTileMoveV and "
                             "worldFTileVELO, whose steps following turns toward the target" +
                             SeeDescriptors());
    return;
  }
  // The defaults written here are read at the next start; this run keeps the type inactive.
  record.transparency = 255;
  ReportMissingDescriptor(type);
  if (!CanCreateDescriptorFor(engine.paths.typeName)) return;
  if (TextFile file = TextFile::Create(path)) {
    WriteDefaultDescriptor(file);
    file.Close();
  }
}

bool IsNumericDescriptorKey(const std::string& key) {
  for (const DescriptorKey& known : kDescriptorKeys)
    if (key == known.key) return known.numeric;
  return false;
}
