// Type descriptors: key and value line pairs that give a tile type its properties.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "world/default_descriptor.h"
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
#define ORBIX_READ_COLUMNS(field, object, type, tmpl, read, key, pair, value, copy, reset, \
                           replay, shown, range, words)                                  \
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

}  // namespace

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
  if (engine.typeName.size() > kLongestNameOrNumber) {
    std::fprintf(stderr, "orbix: the name of tile type %d is longer than 4 KiB; the type has no descriptor\n",
                 type);
    record.transparency = 255;
    return;
  }
  std::string path = engine.descriptorPath + engine.typeName + ".dll";
  if (int file = OpenTextForRead(-1, path)) {
    while (!AtEndOfFile(file)) {
      std::string key = ReadTextLine(file);
      std::string value = ReadTextLine(file);
      if (key.size() > kLongestNameOrNumber || value.size() > kLongestNameOrNumber) {
        std::fprintf(stderr, "orbix: %s: a key or value longer than 4 KiB; pair skipped\n",
                     path.c_str());
        continue;
      }
      ApplyDescriptorPair(record, key, value);
    }
    CloseTextFile(file);
    return;
  }
  // The defaults written here are read at the next start; this run keeps the type inactive.
  record.transparency = 255;
  if (!CanCreateDescriptorFor(engine.typeName)) return;
  if (int file = CreateTextFile(-1, path)) {
    WriteDefaultDescriptor(file);
    CloseTextFile(file);
  }
}

bool IsNumericDescriptorKey(const std::string& key) {
  for (const DescriptorKey& known : kDescriptorKeys)
    if (key == known.key) return known.numeric;
  return false;
}
