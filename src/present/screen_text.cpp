#include "present/screen_text.h"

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
  const int x = Nearest(engine.screenWidth / 6);
  // Rows step by the font's size on this screen: the font grows with the screen, and rows of
  // the design size would run its lines into each other on any larger screen.
  const float step = RowStep();
  auto row = [step](int k) {
    return Nearest(engine.screenHeight - engine.letterboxTop - step * k);
  };
  auto line = [&](int k, const std::string& t) {
    DrawTextAt(x, row(k), t, TitleColour(), OverlayBlack());
  };
  if (engine.screenWidth < 1024) line(12, text);
  if (engine.loadedLevel == 0) {
    line(7, "Programming, pictures, sounds and music: the orbix developers");
    line(6, "Every picture, sound and level is made from source in this game's repository");
    line(5, "Running on the ZORA tile-and-object engine");
    line(4, "*orBix* - Horizontal Shooter - Develope/TechDemo, Work In Progress");
    line(3, "Use [START] Button On JoyStick, Or [SPACEBAR] on KeyBoard To Start (Please Read "
            "Manual/Documentation");
    line(2, "Updates come with new versions of the game's source and data");
  }
}
