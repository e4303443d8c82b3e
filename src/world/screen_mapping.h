#pragma once
// The mapping from design pixels ("RESBASEW" x "RESBASEH") onto the screen, which
// ScaleObject applies to every object it scales, and its inverse for writing world files.

// Scale factors (quantised to hundredths, as objects are placed with them) and the top
// margin of the play area.
struct ScreenMapping {
  float aspect = 0;
  float scaleX = 0;
  float scaleY = 0;
  float letterboxTop = 0;
};

// The mapping for the engine's current screen and design resolution. Reads the engine state
// and changes nothing; when the screen has the reference aspect the previous letterbox
// margin stands.
ScreenMapping CurrentScreenMapping();

// Whether the screen is the part of a window or display fitted to the design's shape (with
// bars around it), which is scaled alike both ways whatever that shape is. Set when the
// screen opens.
void SetScreenFitted(bool fitted);
bool ScreenFitted();

// Stores the mapping into the engine state: scale factors, aspect, letterbox, play area.
void StoreScreenMapping(const ScreenMapping& mapping);

struct ScreenPlacement {
  int x = 0;
  int y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const ScreenPlacement&) const = default;
};

// Where an object stored at (x, y) sized width x height in design pixels lands on screen.
ScreenPlacement PlaceOnScreen(float x, float y, float width, float height,
                              const ScreenMapping& mapping);

// The design pixels a world file stores for an object shown at a screen placement: the
// inverse of PlaceOnScreen, to the nearest design pixel. A mapping without usable factors
// (no screen) leaves the values as they are.
struct DesignPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
DesignPlacement DesignFromScreen(const ScreenPlacement& shown, const ScreenMapping& mapping);

// A size in design pixels as the current screen shows it, with the factors PlaceOnScreen
// sizes objects with: the editor's brush, which is kept in design pixels so that what is
// placed with it is saved at the same size whatever the window. Without a usable mapping
// (no screen yet) the size stays as it is.
struct ScreenSize {
  float width = 0;
  float height = 0;
};
ScreenSize SizeOnScreen(float width, float height);

// The part of a window or display of outerWidth x outerHeight that shows the world.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool fitted = false;  // smaller than the whole, bars around it
  bool operator==(const ScreenArea&) const = default;
};

// The reference aspect and the band aspects have a mapping of their own and use the whole
// area, unless keepShape asks for bars there too. Any other shape would cut off part of the
// design, so the design's own shape (designWidth : designHeight) is fitted inside, centred.
ScreenArea FitScreenArea(int outerWidth, int outerHeight, float designWidth, float designHeight,
                         float referenceAspect, bool keepShape);
