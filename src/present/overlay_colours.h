#pragma once
// The colours of the overlays, as PackColour values (red in the low byte).
#include "runtime/base/services.h"

inline int OverlayOrange() { return PackColour(255, 100, 0); }
inline int OverlayYellow() { return PackColour(255, 255, 0); }
inline int OverlayGrey() { return PackColour(100, 100, 100); }
inline int OverlayBlack() { return PackColour(0, 0, 0); }
inline int OverlayWhite() { return PackColour(255, 255, 255); }
inline int OverlayDarkBlue() { return PackColour(0, 0, 150); }
inline int OverlayTeal() { return PackColour(100, 200, 200); }
inline int TitleColour() { return PackColour(255, 200, 0); }
