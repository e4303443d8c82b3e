#include "state/world_checksum.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/base/float_bits.h"
#include "runtime/base/fnv_digest.h"
#include "runtime/base/services.h"
#include "state/engine_state.h"

namespace {

class WorldDigest {
 public:
  void Add(uint64_t v) { fnv_.AddValue(v); }
  void Add(float v) { Add(static_cast<uint64_t>(FloatBits(v))); }
  void Add(const std::string& text) {
    Add(static_cast<uint64_t>(text.size()));
    for (char c : text) Add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
  }
  template <typename T>
    requires std::is_integral_v<T>
  void Add(T v) { Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  uint64_t value() const { return fnv_.value(); }

 private:
  FnvDigest fnv_{kHistoricFnvSeed};
};

// Integers as they are (sign-extended), floats by their bits: a check compares them exactly.
template <typename T>
uint64_t Raw(T v) {
  if constexpr (std::is_floating_point_v<T>) return FloatBits(v);
  else return static_cast<uint64_t>(static_cast<int64_t>(v));
}

// A field's own name: the last part of its place in the record ("flow.currentLevel").
std::string OwnName(std::string_view place) {
  return std::string(place.substr(place.rfind('.') + 1));
}

// clang-format off
// The fields by their place in the record; a check names each by its own name, without the
// sub-record it sits in, so the names recorded in replays stay as they were.
#define ORBIX_FLOW_FIELDS(X) \
  X(flow.currentLevel) \
  X(flow.loadedLevel) \
  X(flow.quitRequested) \
  X(config.buildMode) \
  X(world.lastObject) \
  X(world.topLayer) \
  X(world.worldScrollH) \
  X(world.worldScrollV) \
  X(editor.selectedType) \
  X(editor.currentLayer) \
  X(editor.placeLatch) \
  X(sim.simulationRunning) \
  X(sim.levelInMotion) \
  X(sim.tickCountdown) \
  X(sim.deathDelayCounter) \
  X(sim.enemyFireCounter) \
  X(sim.introTicks) \
  X(sim.padFireState) \
  X(sim.keyFireState) \
  X(sim.playerMoveX) \
  X(sim.playerMoveY) \
  X(sim.userScaleH) \
  X(sim.userScaleV) \
  X(sim.blinkTicks) \
  X(sim.mouseFireLatch) \
  X(sim.padButtonState) \
  X(sim.transportDirH) \
  X(sim.transportDirV) \
  X(sim.playerDead) \
  X(sim.playerObject) \
  X(sim.shooterObject) \
  X(sim.touchFade) \
  X(input.mouseX) \
  X(input.mouseY) \
  X(sound.musicModuleLoaded)
// clang-format on

}  // namespace

WorldCheck TakeWorldCheck() {
  WorldCheck check;
  const EngineState& e = engine;
  // Only the live range counts: what lies beyond lastObject is never read by the game.
  const size_t live = e.objects.empty() || e.world.lastObject < 0
                          ? 0
                          : std::min(e.objects.size(), static_cast<size_t>(e.world.lastObject) + 1);
#define ORBIX_OBJECT_DIGEST_checked(field)                       \
  {                                                              \
    WorldDigest d;                                               \
    for (size_t i = 0; i < live; ++i) d.Add(e.objects[i].field); \
    check.names.push_back("objects." #field);                    \
    check.values.push_back(d.value());                           \
  }
#define ORBIX_OBJECT_DIGEST_unchecked(field)
#define ORBIX_OBJECT_DIGEST_none(field)
#define ORBIX_OBJECT_DIGEST(field, object, type, tmpl, read, key, pair, value, copy, reset, \
                            replay, ...)                                                    \
  ORBIX_OBJECT_DIGEST_##replay(field)
  ORBIX_OBJECT_FIELDS(ORBIX_OBJECT_DIGEST)
#undef ORBIX_OBJECT_DIGEST
#define ORBIX_FLOW_VALUE(field)           \
  check.names.push_back(OwnName(#field)); \
  check.values.push_back(Raw(e.field));
  ORBIX_FLOW_FIELDS(ORBIX_FLOW_VALUE)
#undef ORBIX_FLOW_VALUE
  check.names.push_back("random generator");
  check.values.push_back(RandomStateDigest());
  return check;
}
