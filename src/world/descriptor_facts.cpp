#include "world/descriptor_facts.h"

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

#include "state/object_model.h"
#include "world/default_descriptor.h"
#include "world/tile_catalogue.h"

namespace {

using Member = std::variant<int TileType::*, float TileType::*, int8_t TileType::*,
                            std::string TileType::*>;

struct FieldOfKey {
  const char* key;
  const char* field;
  Member member;
};

// Which field each key fills; the reader itself (ApplyDescriptorPair) tells how, below.
const FieldOfKey kFields[] = {
    {"worldFTileRotate", "rotate", &TileType::rotate},
    {"worldFTileCollision", "collision", &TileType::collision},
    {"worldFTileFollow", "follow", &TileType::follow},
    {"worldFTileEmitter", "emitter", &TileType::emitter},
    {"worldFTileTransparency", "transparency", &TileType::transparency},
    {"worldFTileTouchMove", "touchMove", &TileType::touchMove},
    {"worldFTileGOBACK", "goBack", &TileType::goBack},
    {"worldFTileTouchTransparency", "touchTransparency", &TileType::touchTransparency},
    {"worldFTilePlayerID", "playerId", &TileType::playerId},
    {"worldFTileExpansionValue", "expansionValue", &TileType::expansionValue},
    {"worldFTileCollisionEmitter", "collisionEmitter", &TileType::collisionEmitter},
    {"worldFStretch", "stretch", &TileType::stretch},
    {"worldFTileMove", "move", &TileType::move},
    {"worldFTileVELO", "velo", &TileType::velo},
    {"worldFTilePlayerMOVE", "playerMove", &TileType::playerMove},
    {"worldFTilePLINKI", "plinki", &TileType::plinki},
    {"worldFTileGravity", "gravity", &TileType::gravity},
    {"worldFTileScrollH", "scrollH", &TileType::scrollH},
    {"worldFTileDynamicScrollH", "dynamicScrollH", &TileType::dynamicScrollH},
    {"worldFTileCollisionDestroy", "collisionDestroy", &TileType::collisionDestroy},
    {"worldFTileLaunch", "launch", &TileType::launch},
    {"worldFTileGlobalGravity", "globalGravity", &TileType::globalGravity},
    {"worldFTileFollowObject", "followObject", &TileType::followObject},
    {"worldFTileMoveV", "moveV", &TileType::moveV},
    {"worldFTileMoveH", "moveH", &TileType::moveH},
    {"worldFTileIsEMUMousePointer", "isEmuMousePointer", &TileType::isEmuMousePointer},
    {"worldFTileIsHWMousePointer", "isHwMousePointer", &TileType::isHwMousePointer},
    {"worldFTileTouchRotate", "touchRotate", &TileType::touchRotate},
    {"useLayerScroll", "useLayerScroll", &TileType::useLayerScroll},
    {"worldGlobalScrollH", "globalScrollH", &TileType::globalScrollH},
    {"worldGlobalScrollV", "globalScrollV", &TileType::globalScrollV},
    {"worldFTileShadow", "shadow", &TileType::shadow},
    {"worldFTileTransport", "transport", &TileType::transport},
    {"worldFTileReflection", "reflection", &TileType::reflection},
    {"worldFTileFlire", "flire", &TileType::flire},
    {"worldFTileID", "id", &TileType::id},
    {"hp", "hp", &TileType::hp},
    {"useWeapon", "useWeapon", &TileType::useWeapon},
    {"worldFTileShadowOffsetX", "shadowOffsetX", &TileType::shadowOffsetX},
    {"worldFTileShadowOffsetY", "shadowOffsetY", &TileType::shadowOffsetY},
    {"worldFTileShadowZoom", "shadowZoom", &TileType::shadowZoom},
    {"worldFTileNoStopOnCollision", "noStopOnCollision", &TileType::noStopOnCollision},
    {"postEFFECT", "postEffect", &TileType::postEffect},
    {"worldFTileLoopH", "loopH", &TileType::loopH},
};

// Reads the value through the engine's reader and looks at what the field got: a key that
// touches another field, or nothing, gives no kind.
std::optional<DescriptorValueKind> KindOf(const std::string& key, const Member& member) {
  auto read = [&](const char* value) {
    TileType type;
    ApplyDescriptorPair(type, key, value);
    return type;
  };
  // The key must change its field and nothing else.
  TileType seven = read("7");
  bool onlyItsField = false;
  std::visit(
      [&](auto pointer) {
        using Value = std::remove_reference_t<decltype(TileType{}.*pointer)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          onlyItsField = seven.*pointer == "7";
        } else {
          onlyItsField = seven.*pointer == static_cast<Value>(7);
        }
        seven.*pointer = Value{};
      },
      member);
  if (!onlyItsField || !(seven == TileType{})) return std::nullopt;
  const TileType fraction = read("2.75");
  return std::visit(
      [&](auto pointer) -> DescriptorValueKind {
        using Value = std::remove_reference_t<decltype(TileType{}.*pointer)>;
        if constexpr (std::is_same_v<Value, std::string>) {
          return DescriptorValueKind::kText;
        } else if constexpr (std::is_same_v<Value, int8_t>) {
          return DescriptorValueKind::kByte;
        } else if constexpr (std::is_same_v<Value, int>) {
          return fraction.*pointer == 3 ? DescriptorValueKind::kRoundedDecimal
                                        : DescriptorValueKind::kInteger;
        } else {
          return fraction.*pointer == 2.75f ? DescriptorValueKind::kDecimal
                                            : DescriptorValueKind::kIntegerAsDecimal;
        }
      },
      member);
}

}  // namespace

std::vector<DescriptorKeyFact> DescriptorKeyFacts() {
  std::vector<DescriptorKeyFact> facts;
  auto defaultOf = [](const std::string& key, DescriptorKeyFact& fact) {
    for (const DescriptorPair& pair : DefaultDescriptorPairs()) {
      if (key != pair.key) continue;
      fact.defaultValue = pair.value;
      fact.inDefaultDescriptor = true;
    }
  };
  const std::vector<std::string> read = DescriptorKeysRead();
  for (const std::string& key : read) {
    DescriptorKeyFact fact;
    fact.key = key;
    fact.readIntoField = true;
    for (const FieldOfKey& known : kFields) {
      if (key != known.key) continue;
      if (const auto kind = KindOf(key, known.member)) {
        fact.field = known.field;
        fact.kind = *kind;
      }
    }
    defaultOf(key, fact);
    facts.push_back(fact);
  }
  for (const DescriptorPair& pair : DefaultDescriptorPairs()) {
    bool isRead = false;
    for (const std::string& key : read) isRead = isRead || key == pair.key;
    if (isRead) continue;
    DescriptorKeyFact fact;
    fact.key = pair.key;
    defaultOf(pair.key, fact);
    facts.push_back(fact);
  }
  return facts;
}
