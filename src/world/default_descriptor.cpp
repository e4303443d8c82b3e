#include "world/default_descriptor.h"

#include "runtime/base/text_file.h"

namespace {

// Three of these keys ("worldFTileDynamicScrollV", "worldFTileIsActive", "worldFTileText")
// are not read into any field; like the notice below, they mark the type active when read.
constexpr DescriptorPair kDefaultPairs[] = {
    {"worldFTileTransparency", "255"},
    {"worldFTileFollow", "0"},
    {"worldFTileRotate", "0"},
    {"worldFTileEmitter", "0"},
    {"worldFTileGOBACK", "0"},
    {"worldFTileTouchMove", "0"},
    {"worldFTileTouchTransparency", "0"},
    {"worldFTilePlayerID", "0"},
    {"worldFTileExpansionValue", "0"},
    {"worldFTileCollisionEmitter", "0"},
    {"worldFStretch", "0"},
    {"worldFTileMove", "0"},
    {"worldFTileVELO", "0"},
    {"worldFTilePlayerMOVE", "0"},
    {"worldFTilePLINKI", "0"},
    {"worldFTileGravity", "0"},
    {"worldFTileCollision", "0"},
    {"worldFTileNoStopOnCollision", "0"},
    {"worldFTileScrollH", "0"},
    {"worldFTileDynamicScrollH", "0"},
    {"worldFTileDynamicScrollV", "0"},
    {"worldFTileCollisionDestroy", "0"},
    {"worldFTileIsActive", "1"},
    {"worldFTileLaunch", "0"},
    {"worldFTileGlobalGravity", "0"},
    {"worldFTileFollowObject", "0"},
    {"worldFTileMoveH", "0"},
    {"worldFTileMoveV", "0"},
    {"worldFTileIsEMUMousePointer", "0"},
    {"worldFTileIsHWMousePointer", "0"},
    {"worldFTileTouchRotate", "0"},
    {"useLayerScroll", "0"},
    {"worldGlobalScrollH", "0"},
    {"worldGlobalScrollV", "0"},
    {"worldFTileLoopH", "0"},
    {"worldFTileShadow", "0"},
    {"worldFTileShadowOffsetX", "0"},
    {"worldFTileShadowOffsetY", "0"},
    {"worldFTileShadowZoom", "0"},
    {"worldFTileTransport", "0"},
    {"worldFTileReflection", "0"},
    {"worldFTileFlire", "0"},
    {"worldFTileID", "0"},
    {"hp", "0"},
    {"useWeapon", "0"},
    {"postEFFECT", ""},
    {"worldFTileText", "NOP"},
};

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

void WriteDefaultDescriptor(int file) {
  for (const DescriptorPair& pair : kDefaultPairs) {
    WriteTextLine(file, pair.key);
    WriteTextLine(file, pair.value);
  }
  for (const char* line : kNotice) WriteTextLine(file, line);
}

std::span<const DescriptorPair> DefaultDescriptorPairs() { return kDefaultPairs; }
