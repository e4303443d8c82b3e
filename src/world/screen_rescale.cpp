#include "world/screen_rescale.h"

#include <algorithm>
#include <cmath>

#include "runtime/base/nearest.h"
#include "state/engine_state.h"

namespace {

float Ratio(float after, float before) {
  return std::isfinite(after / before) && before != 0 ? after / before : 1.0f;
}

void RescaleObject(WorldObject& o, const ScreenMapping& before, const ScreenMapping& after,
                   float speedRatio) {
  const float rx = Ratio(after.scaleX, before.scaleX);
  const float ry = Ratio(after.scaleY, before.scaleY);
  o.fx *= rx;
  o.fy = (o.fy - before.letterboxTop) * ry + after.letterboxTop;
  o.x = Nearest(o.fx);
  o.y = Nearest(o.fy);
  o.width *= rx;
  o.height *= ry;
  o.globalScrollH *= rx;
  o.globalScrollV *= ry;
  o.velo *= speedRatio;
  o.shadowOffsetX = Nearest(o.shadowOffsetX * rx);
  o.shadowOffsetY = Nearest(o.shadowOffsetY * ry);
}

}  // namespace

float SpeedScale() {
  return (engine.screenWidth + engine.screenHeight) / (engine.resBaseW + engine.resBaseH);
}

void RescaleWorldToScreen(const ScreenMapping& before, float speedScaleBefore) {
  EngineState& e = engine;
  // As at start-up, where no letterbox margin has been set yet: a screen of the design's
  // aspect keeps the margin it finds, which would be the old screen's.
  e.letterboxTop = 0;
  const ScreenMapping after = CurrentScreenMapping();
  const float speedRatio = Ratio(SpeedScale(), speedScaleBefore);
  // Undone placements up to redoTop come back with redo: they move along too.
  const int last = std::min(std::max(e.lastObject, e.redoTop), static_cast<int>(e.objects.size()) - 1);
  for (int k = 0; k <= last; ++k) RescaleObject(e.objects[k], before, after, speedRatio);
  for (TypeTemplate& t : e.typeTemplates) {
    t.width *= Ratio(after.scaleX, before.scaleX);
    t.height *= Ratio(after.scaleY, before.scaleY);
    t.velo *= speedRatio;
  }
  e.worldScrollH *= Ratio(after.scaleX, before.scaleX);
  e.worldScrollV *= Ratio(after.scaleY, before.scaleY);
  StoreScreenMapping(after);
}
