// Placeholder bodies for the overlays family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "present/overlays.h"
#include "present/screen_text.h"

void DrawDebugOverlay() {}
void DrawHud() {}
void DrawHealthBar(int object) {}
void DrawPalette() {}
void DrawPaletteCursor() {}
void DrawTypePointer() {}
void DrawBuildStatus() {}
void DrawScreenText(const std::string& text) {}
