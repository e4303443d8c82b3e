#include "present/screen_text.h"

#include <algorithm>
#include <cmath>

#include "present/overlay_colours.h"
#include "runtime/base/nearest.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/fonts.h"
#include "state/engine_state.h"

namespace {

// The status font's point size on this screen: the world loader scales it by the screen's
// vertical factor, as the status bar is.
float RowStep() {
  const float scale = engine.desktopScaleY;
  if (!(scale > 0) || !std::isfinite(scale)) return engine.hudFontSize;
  return static_cast<float>(Nearest(engine.hudFontSize * scale));
}

}  // namespace

void DrawScreenText(const std::string& text) {
  SelectDrawingFont(engine.hudFont);
  SetDrawingFlags(1);
  const bool title = engine.loadedLevel == 0;
  const std::string lines[] = {
      "Programming, pictures, sounds and music: the orbix developers",
      "Every picture, sound and level is made from source in this game's repository",
      "Running on the ZORA tile-and-object engine",
      "*orBix* - Horizontal Shooter - Develope/TechDemo, Work In Progress",
      "Use [START] Button On JoyStick, Or [SPACEBAR] on KeyBoard To Start (Please Read "
      "Manual/Documentation",
      "Updates come with new versions of the game's source and data",
  };
  // Rows step by the font's size on this screen: the font grows with the screen, and rows of
  // the design size would run its lines into each other on any larger screen.
  const float step = RowStep();
  // A sixth of the width in, unless the widest line would then run off the right edge: the
  // block moves left as far as it must, keeping a margin of half a row.
  int widest = 0;
  if (title)
    for (const std::string& t : lines) widest = std::max(widest, TextWidth(t));
  const int margin = Nearest(step / 2);
  const int x = std::max(0, std::min(Nearest(engine.screenWidth / 6),
                                     Nearest(engine.screenWidth) - margin - widest));
  auto row = [step](int k) {
    return Nearest(engine.screenHeight - engine.letterboxTop - step * k);
  };
  auto line = [&](int k, const std::string& t) {
    DrawTextAt(x, row(k), t, TitleColour(), OverlayBlack());
  };
  if (engine.screenWidth < 1024) line(12, text);
  if (title)
    for (int k = 7; k >= 2; --k) line(k, lines[7 - k]);
}
