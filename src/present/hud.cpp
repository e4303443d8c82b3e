#include <algorithm>

#include "present/overlays.h"
#include "present/overlay_colours.h"
#include "present/screen_text.h"
#include "runtime/base/nearest.h"
#include "runtime/base/services.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/fonts.h"
#include "state/level_numbers.h"
#include "state/world_hold.h"
#include "state/engine_state.h"
#include "state/object_limits.h"

namespace {

int TemplateHp(int type) {
  if (type < 0 || type >= static_cast<int>(engine.typeTemplates.size())) return 0;
  return engine.typeTemplates[type].hp;
}

// Says that the world stands still on purpose, in the status font, just right of where the
// full health bar ends, so it never hides the ship or the bar.
void DrawHeldSign() {
  if (engine.config.buildMode != 0 || !WorldHeld()) return;
  int full = 0;
  if (IsObjectIndex(engine.sim.playerObject))
    full = TemplateHp(engine.objects[engine.sim.playerObject].type);
  const double barEnd = engine.world.hudBarX + std::clamp(full, 0, 1000) * 5.0;
  const int x = Nearest((barEnd + 16) * engine.screen.desktopScaleX);
  const int y = Nearest(engine.world.playAreaTop + engine.screen.desktopScaleY * 16);
  SelectDrawingFont(engine.world.hudFont);
  SetDrawingFlags(1);
  DrawTextAt(x, y, "PAUSED", TitleColour(), OverlayBlack());
}

}  // namespace

void DrawHud() {
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  const int border = PackColour(engine.config.borderColourR, 1, 1);
  FillBox(0, 0, Nearest(engine.world.playAreaRight), Nearest(engine.world.playAreaTop), border);
  FillBox(0, Nearest(engine.world.playAreaBottom), Nearest(engine.config.screenWidth),
          Nearest(engine.config.screenHeight), border);
  // One call lays out the title and the warning together, so neither runs into the other.
  // The warning stands on the title only: during play it would hide the field.
  if (engine.flow.loadedLevel == level_number::kTitle)
    DrawScreenText(DisplayBelowSupportedWidth()
                       ? ResolutionWarning(static_cast<float>(ShownDisplayWidth()))
                       : "");
  DrawHealthBar(engine.sim.playerObject);
  DrawHeldSign();
  EndDrawing();
}

void DrawHealthBar(int object) {
  if (!IsObjectIndex(object)) return;
  const WorldObject& p = engine.objects[object];
  const int full = TemplateHp(p.type);
  const int x = Nearest(engine.world.hudBarX * engine.screen.desktopScaleX);
  const int y = Nearest(engine.world.playAreaTop + engine.screen.desktopScaleY * 16);
  const int height = Nearest(engine.screen.desktopScaleY * 24);
  // Bands of ten hit points, each drawn shorter over the last: green at full length, red at
  // the left end. Hit points are capped so a data file cannot make the loop run for ages.
  for (long long v = p.hp; v >= 1; v -= 10) {
    if (v > 1000000) v = 1000000;
    int width = Nearest(static_cast<double>(v) * 5 * engine.screen.desktopScaleX);
    FillBox(x, y, width, height, PackColour(static_cast<int>(full - v), static_cast<int>(v), 0));
  }
}
