#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/input/pointer.h"
#include "state/engine_state.h"

namespace {

int PlayerHp() {
  int p = engine.playerObject;
  if (p < 0 || p >= static_cast<int>(engine.objects.size())) return 0;
  return engine.objects[p].hp;
}

}  // namespace

void DrawDebugOverlay() {
  if (engine.promo == kPromoWithoutDebug) return;
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  SetDrawingFlags(1);
  const int x = engine.screenPixelWidth - 600;
  const int bottom = engine.screenPixelHeight;
  auto line = [&](int offset, const std::string& text) {
    DrawTextAt(x, bottom - offset, text, OverlayOrange(), OverlayBlack());
  };
  line(218, "actual menuID " + IntToText(engine.padButtonState));
  line(116, "aspectFactor " + FloatToTextDefault(engine.screenAspect));
  line(100, "ZORA engine - tiles, objects and worlds from plain data files");
  line(84, "orBix - a horizontal shooter running on ZORA");
  line(68, "Built for Linux on SDL2 with its own software rasterizer");
  line(52, "Design, code, pictures, sounds and music made by the orbix developers");
  line(36, "F9 opens the world editor - Escape ends the program");
  line(132, "DESKTOP RESOLUTION W" + IntToText(Nearest(engine.screenWidth)) + " H " +
                IntToText(Nearest(engine.screenHeight)));
  line(148, "DEBUG OUTPUT DEVELOPE LEVEL :" + engine.levelFilePath);
  line(164, "LEVEL  " + IntToText(engine.currentLevel));
  line(180, "MouseX " + IntToText(PointerX()) + "  MouseY " + IntToText(PointerY()));
  line(196, "HITPOINTSPLAYER " + IntToText(PlayerHp()));
  EndDrawing();
}
