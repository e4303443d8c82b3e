#include "interchange/tiled_read_limit.h"

#include <map>
#include <new>

namespace {

struct TiledReading {
  size_t allowance = kTiledFixedAllowance;
  size_t charged = 0;
  bool spent = false;
  std::map<std::string, TiledTilesetRead> tilesets;
  std::map<std::string, size_t> templates;
};

thread_local TiledReading* activeReading = nullptr;

// A heap block: what was asked plus the allocator's own header, rounded up.
size_t HeapBlock(size_t bytes) { return (bytes + 16 + 15) / 16 * 16; }

}  // namespace

TiledReadLimit::TiledReadLimit(size_t mapBytes) : owner_(activeReading == nullptr) {
  if (!owner_) return;
  activeReading = new TiledReading;
  AllowTiledFile(mapBytes);
}

TiledReadLimit::~TiledReadLimit() {
  if (!owner_) return;
  delete activeReading;
  activeReading = nullptr;
}

bool ReadWithinLimit(size_t mapBytes, std::string& error, const std::function<bool()>& read) {
  TiledReadLimit limit(mapBytes);
  try {
    const bool made = read();
    if (!TiledAllowanceSpent()) return made;
    error = TiledLimitText();
  } catch (const std::bad_alloc&) {
    error = "there is not enough memory to read it";
  }
  return false;
}

void AllowTiledFile(size_t bytes) {
  if (!activeReading) return;
  const size_t share = bytes > SIZE_MAX / kTiledBytesPerByte ? SIZE_MAX
                                                             : bytes * kTiledBytesPerByte;
  activeReading->allowance = share > SIZE_MAX - activeReading->allowance
                                 ? SIZE_MAX
                                 : activeReading->allowance + share;
}

bool ChargeTiled(size_t bytes) {
  if (!activeReading) return true;
  if (activeReading->spent) return false;
  if (bytes > activeReading->allowance - activeReading->charged) {
    activeReading->spent = true;
    return false;
  }
  activeReading->charged += bytes;
  return true;
}

bool TiledAllowanceSpent() { return activeReading && activeReading->spent; }

std::string TiledLimitText() {
  const size_t mebibytes = activeReading ? activeReading->allowance >> 20 : 0;
  return "it needs more memory than the " + std::to_string(mebibytes) + " MiB a map may take (" +
         std::to_string(kTiledBytesPerByte) + " bytes for each byte of the map and the files it " +
         "names, plus " + std::to_string(kTiledFixedAllowance >> 20) + " MiB)";
}

size_t TiledCost(const std::string& text) {
  // Short texts live inside the string itself.
  return text.size() < 16 ? 0 : HeapBlock(text.size() + 1);
}

size_t TiledCost(const TiledProperty& property) {
  // Twice the element: a list grows by doubling.
  size_t cost = 2 * sizeof(TiledProperty) + TiledCost(property.name) + TiledCost(property.type) +
                TiledCost(property.value) + TiledCost(property.propertyType);
  for (const TiledProperty& member : property.members) cost += TiledCost(member);
  return cost;
}

size_t TiledCost(const TiledTile& tile) {
  size_t cost = 2 * sizeof(TiledTile) + TiledCost(tile.type) + TiledCost(tile.image);
  for (const TiledProperty& p : tile.properties) cost += TiledCost(p);
  return cost;
}

size_t TiledCost(const TiledObject& object) {
  size_t cost = 2 * sizeof(TiledObject) + TiledCost(object.name) + TiledCost(object.shape) +
                TiledCost(object.templatePath) + TiledCost(object.templateError) +
                TiledCost(object.templateTileset);
  for (const TiledProperty& p : object.properties) cost += TiledCost(p);
  return cost;
}

size_t TiledCost(const TiledTileset& tileset) {
  size_t cost = 2 * sizeof(TiledTileset) + TiledCost(tileset.name) + TiledCost(tileset.source) +
                TiledCost(tileset.transparentColour);
  for (const TiledTile& tile : tileset.tiles) cost += TiledCost(tile);
  return cost;
}

// pugixml copies the text, and makes at most an element and a text node of each "<" (64 bytes
// each) and an attribute of each "=" (40 bytes), in pages of its own.
size_t XmlTreeCost(std::string_view text) {
  size_t marks = 0;
  size_t equals = 0;
  for (char c : text) {
    marks += c == '<';
    equals += c == '=';
  }
  return HeapBlock(text.size() + 1) + marks * 2 * 64 + equals * 40 + (size_t{64} << 10);
}

// nlohmann::json: each "{" or "[" makes a value and its container (at most 112 bytes with the
// allocator's headers); each "," or ":" at most one more value, in an array (16 bytes, its
// growth and the move counted) or as an object's member (a tree node with its key, 96 bytes),
// with a string held apart (48 bytes); string texts are counted at their length.
size_t JsonTreeCost(std::string_view text) {
  size_t containers = 0;
  size_t separators = 0;
  VisitJsonOutsideStrings(text, [&](char c) {
    containers += c == '{' || c == '[';
    separators += c == ',' || c == ':';
    return true;
  });
  return text.size() * 2 + containers * 112 + separators * 96 + 4096;
}

const TiledTilesetRead* TilesetAlreadyRead(const std::string& path) {
  if (!activeReading) return nullptr;
  const auto found = activeReading->tilesets.find(path);
  return found == activeReading->tilesets.end() ? nullptr : &found->second;
}

void KeepTilesetRead(const std::string& path, TiledTilesetRead read) {
  if (activeReading) activeReading->tilesets[path] = std::move(read);
}

int64_t TemplateAlreadyRead(const std::string& path) {
  if (!activeReading) return -2;
  const auto found = activeReading->templates.find(path);
  return found == activeReading->templates.end() ? -1 : static_cast<int64_t>(found->second);
}

void KeepTemplateRead(const std::string& path, size_t place) {
  if (activeReading) activeReading->templates[path] = place;
}
