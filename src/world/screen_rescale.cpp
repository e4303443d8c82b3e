#include "world/screen_rescale.h"

#include <algorithm>
#include <cmath>

#include "runtime/base/nearest.h"
#include "state/engine_state.h"

namespace {

float Ratio(float after, float before) {
  return std::isfinite(after / before) && before != 0 ? after / before : 1.0f;
}

// A position on the old screen, in proportion on the new one: the play area's top margin is
// taken off before scaling and the new one added after.
float RescaleX(float x, float rx) { return x * rx; }
float RescaleY(float y, const ScreenMapping& before, const ScreenMapping& after, float ry) {
  return (y - before.letterboxTop) * ry + after.letterboxTop;
}

// An object still where its design values put it on the screen `m` (read from a file and
// not moved since).
bool AtDesignPlacement(const WorldObject& o, const ScreenMapping& m) {
  const ScreenPlacement shown{o.x, o.y, o.width, o.height};
  return o.fx == static_cast<float>(o.x) && o.fy == static_cast<float>(o.y) &&
         PlaceOnScreen(o.baseX, o.baseY, o.baseWidth, o.baseHeight, m) == shown;
}

// Where the object is now and where it calls home are carried separately: play moves the one
// and not the other, and the go-back behaviour still has to find its way home afterwards.
// An object at its design placement goes to its design placement on the new screen, not
// merely near it: rounding twice would move it by a pixel, and its next save with it.
void RescaleObject(WorldObject& o, const ScreenMapping& before, const ScreenMapping& after,
                   float speedRatio) {
  const bool atDesign = AtDesignPlacement(o, before);
  const float rx = Ratio(after.scaleX, before.scaleX);
  const float ry = Ratio(after.scaleY, before.scaleY);
  o.x = Nearest(RescaleX(static_cast<float>(o.x), rx));
  o.y = Nearest(RescaleY(static_cast<float>(o.y), before, after, ry));
  o.fx = RescaleX(o.fx, rx);
  o.fy = RescaleY(o.fy, before, after, ry);
  o.width *= rx;
  o.height *= ry;
  // An expansion above one pixel is a size the object grows or shrinks toward (an explosion's
  // blast); 1 and below mean "shrink away" and stay.
  if (o.expansionValue > 1) o.expansionValue *= rx;
  o.globalScrollH *= rx;
  o.globalScrollV *= ry;
  o.velo *= speedRatio;
  o.shadowOffsetX = Nearest(o.shadowOffsetX * rx);
  o.shadowOffsetY = Nearest(o.shadowOffsetY * ry);
  if (atDesign) {
    const ScreenPlacement p = PlaceOnScreen(o.baseX, o.baseY, o.baseWidth, o.baseHeight, after);
    o.x = p.x;
    o.y = p.y;
    o.fx = static_cast<float>(p.x);
    o.fy = static_cast<float>(p.y);
    o.width = p.width;
    o.height = p.height;
  }
}

}  // namespace

float SpeedScale() {
  return (engine.config.screenWidth + engine.config.screenHeight) /
         (engine.config.resBaseW + engine.config.resBaseH);
}

void RescaleWorldToScreen(const ScreenMapping& before, float speedScaleBefore) {
  EngineState& e = engine;
  // As at start-up, where no letterbox margin has been set yet: a screen of the design's
  // aspect keeps the margin it finds, which would be the old screen's.
  e.world.letterboxTop = 0;
  const ScreenMapping after = CurrentScreenMapping();
  const float speedRatio = Ratio(SpeedScale(), speedScaleBefore);
  // Undone placements up to redoTop come back with redo: they move along too.
  const int last = std::min(std::max(e.world.lastObject, e.world.redoTop),
                            static_cast<int>(e.objects.size()) - 1);
  for (int k = 0; k <= last; ++k) RescaleObject(e.objects[k], before, after, speedRatio);
  for (TypeTemplate& t : e.typeTemplates) {
    t.width *= Ratio(after.scaleX, before.scaleX);
    t.height *= Ratio(after.scaleY, before.scaleY);
    t.velo *= speedRatio;
  }
  e.world.worldScrollH *= Ratio(after.scaleX, before.scaleX);
  e.world.worldScrollV *= Ratio(after.scaleY, before.scaleY);
  // The pointer of the last poll moves with the world: an object that follows it would
  // otherwise be put where the old screen had it, off a smaller one, and never be updated
  // again. The next poll takes it from the system's pointer.
  const int pixelWidth = std::max(e.screen.screenPixelWidth, 1),
            pixelHeight = std::max(e.screen.screenPixelHeight, 1);
  e.input.mouseX = std::clamp(
      Nearest(RescaleX(static_cast<float>(e.input.mouseX), Ratio(after.scaleX, before.scaleX))), 0,
      pixelWidth - 1);
  e.input.mouseY = std::clamp(Nearest(RescaleY(static_cast<float>(e.input.mouseY), before, after,
                                               Ratio(after.scaleY, before.scaleY))),
                              0, pixelHeight - 1);
  StoreScreenMapping(after);
}
