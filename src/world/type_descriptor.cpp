// Type descriptors: key and value line pairs that give a tile type its properties.
#include <cstdint>
#include <cstdio>
#include <string>

#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "world/default_descriptor.h"
#include "world/tile_catalogue.h"

namespace {

int IntText(const std::string& v) { return TextToInt(v); }
float FloatText(const std::string& v) { return TextToFloat(v); }
int RoundedText(const std::string& v) { return Nearest(TextToFloat(v)); }
int8_t ByteText(const std::string& v) { return static_cast<int8_t>(TextToInt(v)); }
float IntTextAsFloat(const std::string& v) { return static_cast<float>(TextToInt(v)); }

struct DescriptorKey {
  const char* key;
  void (*apply)(TileType& t, const std::string& value);
};

constexpr DescriptorKey kDescriptorKeys[] = {
    {"worldFTileRotate", [](TileType& t, const std::string& v) { t.rotate = RoundedText(v); }},
    {"worldFTileCollision", [](TileType& t, const std::string& v) { t.collision = ByteText(v); }},
    {"worldFTileFollow", [](TileType& t, const std::string& v) { t.follow = IntText(v); }},
    {"worldFTileEmitter", [](TileType& t, const std::string& v) { t.emitter = ByteText(v); }},
    {"worldFTileTransparency",
     [](TileType& t, const std::string& v) { t.transparency = IntText(v); }},
    {"worldFTileTouchMove", [](TileType& t, const std::string& v) { t.touchMove = ByteText(v); }},
    {"worldFTileGOBACK", [](TileType& t, const std::string& v) { t.goBack = ByteText(v); }},
    {"worldFTileTouchTransparency",
     [](TileType& t, const std::string& v) { t.touchTransparency = IntText(v); }},
    {"worldFTilePlayerID", [](TileType& t, const std::string& v) { t.playerId = IntText(v); }},
    {"worldFTileExpansionValue",
     [](TileType& t, const std::string& v) { t.expansionValue = FloatText(v); }},
    {"worldFTileCollisionEmitter",
     [](TileType& t, const std::string& v) { t.collisionEmitter = IntText(v); }},
    {"worldFStretch", [](TileType& t, const std::string& v) { t.stretch = IntTextAsFloat(v); }},
    {"worldFTileMove", [](TileType& t, const std::string& v) { t.move = IntText(v); }},
    {"worldFTileVELO", [](TileType& t, const std::string& v) { t.velo = FloatText(v); }},
    {"worldFTilePlayerMOVE", [](TileType& t, const std::string& v) { t.playerMove = IntText(v); }},
    {"worldFTilePLINKI", [](TileType& t, const std::string& v) { t.plinki = ByteText(v); }},
    {"worldFTileGravity", [](TileType& t, const std::string& v) { t.gravity = FloatText(v); }},
    {"worldFTileScrollH", [](TileType& t, const std::string& v) { t.scrollH = FloatText(v); }},
    {"worldFTileDynamicScrollH",
     [](TileType& t, const std::string& v) { t.dynamicScrollH = RoundedText(v); }},
    {"worldFTileCollisionDestroy",
     [](TileType& t, const std::string& v) { t.collisionDestroy = ByteText(v); }},
    {"worldFTileLaunch", [](TileType& t, const std::string& v) { t.launch = IntTextAsFloat(v); }},
    {"worldFTileGlobalGravity",
     [](TileType& t, const std::string& v) { t.globalGravity = IntTextAsFloat(v); }},
    {"worldFTileFollowObject",
     [](TileType& t, const std::string& v) { t.followObject = IntText(v); }},
    {"worldFTileMoveV", [](TileType& t, const std::string& v) { t.moveV = FloatText(v); }},
    {"worldFTileMoveH", [](TileType& t, const std::string& v) { t.moveH = FloatText(v); }},
    {"worldFTileIsEMUMousePointer",
     [](TileType& t, const std::string& v) { t.isEmuMousePointer = IntText(v); }},
    {"worldFTileIsHWMousePointer",
     [](TileType& t, const std::string& v) { t.isHwMousePointer = IntText(v); }},
    {"worldFTileTouchRotate",
     [](TileType& t, const std::string& v) { t.touchRotate = IntText(v); }},
    {"useLayerScroll", [](TileType& t, const std::string& v) { t.useLayerScroll = ByteText(v); }},
    {"worldGlobalScrollH",
     [](TileType& t, const std::string& v) { t.globalScrollH = FloatText(v); }},
    {"worldGlobalScrollV",
     [](TileType& t, const std::string& v) { t.globalScrollV = FloatText(v); }},
    {"worldFTileShadow", [](TileType& t, const std::string& v) { t.shadow = IntTextAsFloat(v); }},
    {"worldFTileTransport", [](TileType& t, const std::string& v) { t.transport = ByteText(v); }},
    {"worldFTileReflection",
     [](TileType& t, const std::string& v) { t.reflection = ByteText(v); }},
    {"worldFTileFlire", [](TileType& t, const std::string& v) { t.flire = IntText(v); }},
    {"worldFTileID", [](TileType& t, const std::string& v) { t.id = IntText(v); }},
    {"hp", [](TileType& t, const std::string& v) { t.hp = IntText(v); }},
    {"useWeapon", [](TileType& t, const std::string& v) { t.useWeapon = IntText(v); }},
    {"worldFTileShadowOffsetX",
     [](TileType& t, const std::string& v) { t.shadowOffsetX = IntTextAsFloat(v); }},
    {"worldFTileShadowOffsetY",
     [](TileType& t, const std::string& v) { t.shadowOffsetY = IntTextAsFloat(v); }},
    {"worldFTileShadowZoom",
     [](TileType& t, const std::string& v) { t.shadowZoom = IntTextAsFloat(v); }},
    {"worldFTileNoStopOnCollision",
     [](TileType& t, const std::string& v) { t.noStopOnCollision = ByteText(v); }},
    {"postEFFECT", [](TileType& t, const std::string& v) { t.postEffect = v; }},
    {"worldFTileLoopH", [](TileType& t, const std::string& v) { t.loopH = ByteText(v); }},
};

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

std::vector<std::string> DescriptorKeysRead() {
  std::vector<std::string> keys;
  for (const DescriptorKey& known : kDescriptorKeys) keys.push_back(known.key);
  return keys;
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
    if (key == known.key) return key != "postEFFECT";
  return false;
}
