/*
 * Maps positions and sizes in design pixels onto the current screen and back, and picks the
 * centred part of a window that shows the world. CurrentScreenMapping derives scale factors,
 * aspect and top margin from the engine's configured screen and design sizes, the stored margin
 * and the screenFitted flag. StoreScreenMapping writes that mapping into the engine state.
 * PlaceOnScreen and DesignFromScreen convert with a given mapping. ScaleObject computes and stores
 * the mapping, then applies it to one object. FitScreenArea works only from its arguments.
 */
#include "world/screen_mapping.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/object_table.h"

namespace {

// Aspects (as two-decimal text) whose screens show the design as a 16:9 band.
bool IsBandAspect(const std::string& text) {
  // Comparing text keeps rounding in: an aspect of 1.7777 reads "1.78" and matches.
  return text == "1.25" || text == "1.33" || text == "1.67" || text == "1.77" || text == "1.78";
}

// Scale factors are used as they read with two decimals, so 1.3333 works as 1.33.
float ToHundredths(float value) { return TextToFloat(FloatToText(value, 2)); }

bool IsUsableFactor(float factor) { return std::isfinite(factor) && factor != 0; }

// A screen of the reference aspect rounded to whole pixels (1229 x 768 for 1.6) is that
// aspect: no margin, no bar. Only an exact match would otherwise count, and a window sized
// to fit a desktop almost never is one.
bool HasReferenceAspect(float width, float height, float reference) {
  // Written as negated comparisons so NaN sizes are rejected too.
  if (!(width > 0) || !(height > 0) || !(reference > 0)) return false;
  if (width / height == reference) return true;
  // 768 × 1.6 = 1228.8, so a 1229 × 768 screen is 0.2 off and passes; the extra 1e-4 absorbs float
  // error at exactly half a pixel.
  constexpr double kHalfPixel = 0.5 + 1e-4;
  return std::fabs(width - double{height} * reference) <= kHalfPixel ||
         std::fabs(height - double{width} / reference) <= kHalfPixel;
}

// Read by CurrentScreenMapping; it stays false until SetScreenFitted changes it.
bool screenFitted = false;

}  // namespace

void SetScreenFitted(bool fitted) { screenFitted = fitted; }
bool ScreenFitted() { return screenFitted; }

ScreenArea FitScreenArea(int outerWidth, int outerHeight, float designWidth, float designHeight,
                         float referenceAspect, bool keepShape) {
  const ScreenArea whole{0, 0, outerWidth, outerHeight, false};
  // A design size of 1 x 1 is the settings' default: no shape to keep.
  if (outerWidth <= 0 || outerHeight <= 0 || !(designWidth > 1) || !(designHeight > 1))
    return whole;
  const float width = static_cast<float>(outerWidth), height = static_cast<float>(outerHeight);
  if (HasReferenceAspect(width, height, designWidth / designHeight)) return whole;
  const bool ownRule = HasReferenceAspect(width, height, referenceAspect) ||
                       IsBandAspect(FloatToText(width / height, 2));
  if (ownRule && !keepShape) return whole;
  // The smaller ratio makes the design fit both ways: for 1000 × 800 outer and 400 × 300 design,
  // min(2.5, 2.667) = 2.5 gives 1000 × 750 at left 0, top 25.
  const double scale = std::min(outerWidth / double{designWidth},
                                outerHeight / double{designHeight});
  ScreenArea area;
  // The clamp stops rounding from exceeding the outer size and keeps at least one pixel.
  area.width = std::clamp(static_cast<int>(std::lround(designWidth * scale)), 1, outerWidth);
  area.height = std::clamp(static_cast<int>(std::lround(designHeight * scale)), 1, outerHeight);
  area.left = (outerWidth - area.width) / 2;
  area.top = (outerHeight - area.height) / 2;
  area.fitted = true;
  return area;
}

ScreenMapping CurrentScreenMapping() {
  const EngineState& e = engine;
  ScreenMapping m;
  float scaleX = e.config.screenWidth / e.config.resBaseW;
  float scaleY = e.config.screenHeight / e.config.resBaseH;
  m.aspect = e.config.screenWidth / e.config.screenHeight;
  m.letterboxTop = e.world.letterboxTop;
  // A fitted screen has the design's shape, whatever that is: it is shown as it was made.
  if (!screenFitted &&
      !HasReferenceAspect(e.config.screenWidth, e.config.screenHeight, e.world.baseAspect)) {
    // For 1280 × 1024 the aspect reads "1.25": the band is 1280 / 16 × 9 = 720, the margin (1024 −
    // 720) / 2 = 152, and scaleY is 720 / resBaseH.
    if (IsBandAspect(FloatToText(m.aspect, 2))) {
      float band = (e.config.screenWidth / 16) * 9;
      m.letterboxTop = (e.config.screenHeight - band) / 2;
      scaleY = band / e.config.resBaseH;
    } else {
      // Here scaleY is lowered by the gap between the design's aspect and the screen's, and the
      // margin comes from the design height less the screen height.
      scaleY = scaleY - (e.world.baseAspect - m.aspect);
      m.letterboxTop = (e.config.resBaseH - e.config.screenHeight) / 2;
    }
    // When the screen is taller than the design height, the margin is held at zero.
    if (m.letterboxTop < 0) m.letterboxTop = 0;
  }
  m.scaleX = ToHundredths(scaleX);
  m.scaleY = ToHundredths(scaleY);
  return m;
}

void StoreScreenMapping(const ScreenMapping& m) {
  EngineState& e = engine;
  e.screen.desktopScaleX = m.scaleX;
  e.screen.desktopScaleY = m.scaleY;
  e.world.screenAspect = m.aspect;
  e.world.letterboxTop = m.letterboxTop;
  e.world.playAreaTop = m.letterboxTop;
  e.world.playAreaBottom = e.config.screenHeight - m.letterboxTop;
  e.world.playAreaRight = e.config.screenWidth;
}

ScreenPlacement PlaceOnScreen(float x, float y, float width, float height, const ScreenMapping& m) {
  ScreenPlacement p;
  // Positions are rounded to whole design pixels before scaling and rounded again after, while
  // sizes keep their fractions.
  int designX = Nearest(x);
  int designY = Nearest(y);
  p.x = Nearest(designX * m.scaleX);
  p.y = Nearest(designY * m.scaleY + m.letterboxTop);
  p.width = width * m.scaleX;
  p.height = height * m.scaleY;
  return p;
}

DesignPlacement DesignFromScreen(const ScreenPlacement& shown, const ScreenMapping& m) {
  // Zero or non-finite factors would divide to infinity or NaN, so the placement is returned with
  // only its size rounded.
  if (!IsUsableFactor(m.scaleX) || !IsUsableFactor(m.scaleY)) {
    return {shown.x, shown.y, Nearest(shown.width), Nearest(shown.height)};
  }
  // The top margin comes off before dividing, undoing PlaceOnScreen's order.
  return {Nearest(shown.x / double{m.scaleX}),
          Nearest((shown.y - double{m.letterboxTop}) / m.scaleY),
          Nearest(shown.width / double{m.scaleX}), Nearest(shown.height / double{m.scaleY})};
}

ScreenSize SizeOnScreen(float width, float height) {
  const ScreenMapping m = CurrentScreenMapping();
  if (!IsUsableFactor(m.scaleX) || !IsUsableFactor(m.scaleY)) return {width, height};
  const ScreenPlacement p = PlaceOnScreen(0, 0, width, height, m);
  return {p.width, p.height};
}

void ScaleObject(int object) {
  ScreenMapping m = CurrentScreenMapping();
  // The mapping is stored even when the index is invalid, so the engine state matches the screen.
  StoreScreenMapping(m);
  if (!IsObjectIndex(object)) return;
  WorldObject& o = engine.objects[object];
  ScreenPlacement p = PlaceOnScreen(o.baseX, o.baseY, o.baseWidth, o.baseHeight, m);
  o.x = p.x;
  o.fx = static_cast<float>(o.x);
  o.y = p.y;
  o.fy = static_cast<float>(o.y);
  o.width = p.width;
  o.height = p.height;
  o.globalScrollH *= m.scaleX;
  o.globalScrollV *= m.scaleY;
  // The speed scales by the ratio of the side sums: 1600 × 900 over 800 × 450 gives 2500 / 1250 =
  // 2.
  o.velo *= (engine.config.screenWidth + engine.config.screenHeight) /
            (engine.config.resBaseW + engine.config.resBaseH);
  o.shadowOffsetY = Nearest(o.shadowOffsetY * m.scaleY);
  o.shadowOffsetX = Nearest(o.shadowOffsetX * m.scaleX);
}
