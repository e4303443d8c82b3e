#include "world/default_descriptor.h"

#include <array>
#include <cstddef>

#include "runtime/base/text_file.h"
#include "state/object_fields.h"

namespace {

struct DefaultPair {
  int place;  // from 1, the pair's place in the file
  DescriptorPair pair;
};

// Three pairs of the default descriptor set no field: "worldFTileDynamicScrollV",
// "worldFTileIsActive" and "worldFTileText" are not keys the reader knows, so, like the notice
// below, they mark the type active when the file is read.
constexpr DefaultPair kPairsOfNoField[] = {
    {21, {"worldFTileDynamicScrollV", "0", "-", "written in new descriptors, read into nothing"}},
    {23, {"worldFTileIsActive", "1", "-", "written in new descriptors, read into nothing"}},
    {47,
     {"worldFTileText", "NOP", "text",
      "written in new descriptors, read into nothing: a place for words about the type"}},
};

#define ORBIX_DEFAULT_PAIR(field, object, type, tmpl, read, key, pair, value, copy, reset, replay, \
                           shown, range, words)                                                    \
  {pair, {key, value, range, words}},
constexpr DefaultPair kFieldPairs[] = {ORBIX_OBJECT_FIELDS(ORBIX_DEFAULT_PAIR)};
#undef ORBIX_DEFAULT_PAIR

constexpr size_t kPairCount = 47;

// Every field with a key has its pair, every other field none, the pairs with a place fill
// places 1 to 47 once each, and each says what it does.
constexpr std::array<DefaultPair, kPairCount> OrderedDefaultPairs() {
  std::array<DefaultPair, kPairCount> ordered{};
  auto put = [&ordered](const DefaultPair& p) {
    if (p.place < 1 || p.place > static_cast<int>(kPairCount))
      throw "a default pair's place is outside 1 to 47";
    if (ordered[p.place - 1].pair.key != nullptr) throw "two default pairs share a place";
    if (p.pair.words[0] == '\0') throw "a descriptor key needs words for designers";
    ordered[p.place - 1] = p;
  };
  for (const DefaultPair& p : kFieldPairs) {
    const bool keyed = p.pair.key[0] != '\0';
    if (keyed != (p.place != 0))
      throw "a field with a descriptor key needs a default pair, and only such a field";
    if (keyed) put(p);
  }
  for (const DefaultPair& p : kPairsOfNoField) put(p);
  for (const DefaultPair& p : ordered)
    if (p.pair.key == nullptr) throw "a place among the default pairs is empty";
  return ordered;
}

constexpr std::array<DefaultPair, kPairCount> kDefaultPairs = OrderedDefaultPairs();

constexpr std::array<DescriptorPair, kPairCount> WrittenPairs() {
  std::array<DescriptorPair, kPairCount> written{};
  for (size_t i = 0; i < kPairCount; ++i) written[i] = kDefaultPairs[i].pair;
  return written;
}
constexpr std::array<DescriptorPair, kPairCount> kWrittenPairs = WrittenPairs();

constexpr const char* kNotice[] = {
    "ZORA tile type descriptor",
    "written with default values for a new tile type",
    "every setting is a key line followed by its value line",
    "keys the engine does not know make the type active",
    "changes take effect at the next start",
    "orBix - Horizontal Shooter",
    "ZORA tile-and-object engine",
    "free to edit and to ship with your levels",
    "end of descriptor",
};

}  // namespace

void WriteDefaultDescriptor(TextFile& file) {
  for (const DescriptorPair& pair : kWrittenPairs) {
    file.WriteLine(pair.key);
    file.WriteLine(pair.value);
  }
  for (const char* line : kNotice) file.WriteLine(line);
}

std::span<const DescriptorPair> DefaultDescriptorPairs() { return kWrittenPairs; }
