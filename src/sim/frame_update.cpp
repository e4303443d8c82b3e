#include "sim/frame_update.h"

#include <cstdint>
#include <span>

#include "runtime/base/nearest.h"
#include "runtime/base/services.h"
#include "runtime/base/text.h"
#include "runtime/draw/blend_codes.h"
#include "sim/behaviours.h"
#include "sim/collision_index.h"
#include "sim/layer_buckets.h"
#include "sim/media_calls.h"
#include "sim/objects_by_id.h"
#include "sim/player_in_play.h"
#include "sim/scroll_debt.h"
#include "sim/object_access.h"
#include "state/engine_state.h"
#include "state/world_hold.h"
#include "state/wrap_arithmetic.h"

namespace {

bool WorldScrolling() {
  return engine.config.buildMode == 0 && !WorldHeld() && engine.sim.levelInMotion == 1 &&
         (engine.world.worldScrollH != 0 || engine.world.worldScrollV != 0);
}

// The shadow's absolute turn resets the quad's angle, so a shadowed object does not spin.
void DrawShadow(const WorldObject& o) {
  simMedia.setQuadBlend(blend_code::kInverseSourceAlpha, blend_code::kDestinationColour);
  if (!InDrawBand(o)) return;
  if (o.shadowZoom != 0) {
    simMedia.resizeQuad(o.quad, Nearest(static_cast<double>(o.width) * o.shadowZoom),
                        Nearest(static_cast<double>(o.height) * o.shadowZoom));
  }
  if (o.rotate != 0) simMedia.turnQuad(o.quad, o.rotate, 0);
  simMedia.drawQuad(o.quad, WrapAdd(o.x, o.shadowOffsetX), WrapAdd(o.y, o.shadowOffsetY),
                    Nearest(static_cast<double>(o.transparency) - o.shadow));
}

void DrawReflection(const WorldObject& o) {
  simMedia.setQuadBlend(blend_code::kBothInverseSourceAlpha, blend_code::kOne);
  simMedia.resizeQuad(o.quad, Nearest(o.width + 4.0), Nearest(o.height + 4.0));
  if (o.rotate != 0) simMedia.turnQuad(o.quad, o.rotate, 1);
  simMedia.drawQuad(o.quad, o.x, o.y, WrapSub(o.transparency, o.reflection));
}

// The main image's size; with flire the drawn size shrinks at random, the first number
// taking off height and the second width.
void SizeForMainDraw(const WorldObject& o) {
  simMedia.resizeQuad(o.quad, Nearest(o.width), Nearest(o.height));
  if (o.flire == 0) return;
  const int heightCut = RandomUpTo(o.flire);
  const int widthCut = RandomUpTo(o.flire);
  simMedia.resizeQuad(o.quad, Nearest(static_cast<double>(o.width) - widthCut),
                      Nearest(static_cast<double>(o.height) - heightCut));
}

void DrawMain(const WorldObject& o) {
  simMedia.setQuadBlend(blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha);
  if (TextLength(o.postEffect) >= 2) ApplyPostEffect(o.postEffect);
  simMedia.drawQuad(o.quad, o.x, o.y, WrapSub(o.transparency, engine.sim.touchFade));
}

// A pass's members lie far apart in a large table: fetching the record of a later member
// while the current one is visited hides most of the wait for memory.
constexpr size_t kVisitsAhead = 4;

void Prefetch(int i) {
  const char* record = reinterpret_cast<const char*>(&engine.objects[i]);
  for (size_t line = 0; line < sizeof(WorldObject); line += 64) __builtin_prefetch(record + line);
  PrefetchScrollAccount(i);
}

}  // namespace

void VisitObject(int layer, int i) {
  engine.sim.currentObject = i;
  engine.sim.drawObject = i;
  TakeOwnScrollStep(i, WorldScrolling());
  const WorldObject& o = engine.objects[i];
  if (static_cast<int8_t>(o.layer) != static_cast<int8_t>(layer) || !simMedia.quadExists(o.quad) ||
      o.active < 1)
    return;
  if (o.shadow != 0) DrawShadow(o);
  if (InDrawBand(o)) {
    if (o.reflection != 0) DrawReflection(o);
    SizeForMainDraw(o);
  }
  if (engine.config.buildMode == 0) {
    UpdateObject(i);
    NoteObjectChanged(i);  // its own update moves it
    // Any object's update may shove or snap the ship: what the frame shows of it, and of
    // its shield, is settled before the next object is drawn.
    if (ObjectInTable(engine.sim.playerObject)) KeepPlayerInPlay(engine.sim.playerObject);
  }
  if (InDrawBand(o)) DrawMain(o);
}

// Every pass still scrolls every object (the scroll belongs to each pass), in table order
// and interleaved with the visits exactly as visiting every object in every pass would;
// only the objects of the pass's own layer are visited. The objects a pass does not visit
// take its step when their position is next wanted (sim/scroll_debt.h).
void UpdateFrame() {
  // The map settings may give a colour to start every frame from; without one nothing
  // clears the screen (moving objects leave trails where no background covers it), and a
  // world of exactly one object gets an olive background. A world of no object draws
  // nothing at all: without a clear the screen would go on showing the last frame of the
  // level before, as if the program had stopped.
  if (engine.config.clearColourSet != 0) {
    simMedia.fillBackBuffer(engine.config.clearColour);
  } else if (engine.world.lastObject == 0) {
    simMedia.fillBackBuffer(PackColour(150, 150, 0));
  } else if (engine.world.lastObject < 0) {
    simMedia.fillBackBuffer(PackColour(0, 0, 0));
  }
  const int last = LastWalkedObject();
  LayerBuckets& buckets = engine.caches.Get<LayerBuckets>();
  buckets.Refresh(engine.objects, last);
  BeginCollisionFrame();
  BeginIdFrame();
  OpenScrollDebt();
  for (int layer = 0; layer <= engine.world.topLayer; ++layer) {
    BeginCollisionLayerPass();
    StartScrollPass(layer);
    const std::span<const int> members = buckets.Members(layer);
    for (size_t m = 0; m < members.size(); ++m) {
      const int i = members[m];
      if (m + kVisitsAhead < members.size()) Prefetch(members[m + kVisitsAhead]);
      VisitObject(layer, i);
    }
    ScrollPassReaches(last + 1, WorldScrolling());
    // As after visiting the last object of the pass.
    if (last >= 0) engine.sim.currentObject = engine.sim.drawObject = last;
  }
  CloseScrollDebt();
  EndCollisionFrame();
  EndIdFrame();
}

// The effect text is a blend pair, source factor first, separated by "x" ("5x2").
void ApplyPostEffect(const std::string& effect) {
  const int separator = FindInText(effect, "x", 1);
  const int source = TextToInt(TextMiddle(effect, 1, separator - 1));
  const int destination = TextToInt(TextMiddle(effect, separator + 1, TextLength(effect)));
  if (source != 0 && destination != 0) simMedia.setQuadBlend(source, destination);
}
