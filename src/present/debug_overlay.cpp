#include <algorithm>
#include <utility>
#include <vector>

#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "present/panel_metrics.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/input/pointer.h"
#include "state/engine_state.h"

namespace {

// The highest of the block's rows, as an offset up from the screen's bottom edge.
constexpr int kTopRowOffset = 218;

int PlayerHp() {
  int p = engine.sim.playerObject;
  if (p < 0 || p >= static_cast<int>(engine.objects.size())) return 0;
  return engine.objects[p].hp;
}

// The block's lines, each with its offset up from the screen's bottom edge in the design's
// rows of 16 pixels.
std::vector<std::pair<int, std::string>> DebugLines() {
  return {
      {kTopRowOffset, "actual menuID " + IntToText(engine.sim.padButtonState)},
      {116, "aspectFactor " + FloatToTextDefault(engine.world.screenAspect)},
      {100, "ZORA engine - tiles, objects and worlds from plain data files"},
      {84, "orBix - a horizontal shooter running on ZORA"},
      {68, "Built for Linux on SDL2 with its own software rasterizer"},
      {52, "Design, code, pictures, sounds and music made by the orbix developers"},
      {36, "F9 opens the world editor - Escape ends the program"},
      {132, "DESKTOP RESOLUTION W" + IntToText(Nearest(engine.config.screenWidth)) + " H " +
                IntToText(Nearest(engine.config.screenHeight))},
      {148, "DEBUG OUTPUT DEVELOPE LEVEL :" + engine.paths.levelFilePath},
      {164, "LEVEL  " + IntToText(engine.flow.currentLevel)},
      {180, "MouseX " + IntToText(PointerX()) + "  MouseY " + IntToText(PointerY())},
      {196, "HITPOINTSPLAYER " + IntToText(PlayerHp())},
  };
}

}  // namespace

bool DebugOverlayShown() { return engine.config.promo != kPromoWithoutDebug; }

int DebugOverlayTopInPass() {
  const PanelMetrics m = SelectPanelFont();
  return engine.screen.screenPixelHeight - ScaledDesignRow(kTopRowOffset, m);
}

void DrawDebugOverlay() {
  if (!DebugOverlayShown()) return;
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  const PanelMetrics m = SelectPanelFont();
  SetDrawingFlags(1);
  const std::vector<std::pair<int, std::string>> lines = DebugLines();
  // The design's place, 600 of its pixels left of the right edge, moved left as far as the
  // widest line needs to end on the screen.
  int widest = 0;
  for (const auto& line : lines) widest = std::max(widest, TextWidth(line.second));
  const int width = engine.screen.screenPixelWidth;
  const int x = std::max(0,
                         std::min(width - ScaledDesignRow(600, m), width - widest - m.margin / 2));
  const int bottom = engine.screen.screenPixelHeight;
  for (const auto& [offset, text] : lines)
    DrawTextAt(x, bottom - ScaledDesignRow(offset, m), text, OverlayOrange(), OverlayBlack());
  EndDrawing();
}
