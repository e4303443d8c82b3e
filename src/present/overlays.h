#pragma once
// Everything drawn over the world: debug block, HUD, palette, pointers, build status.

void DrawDebugOverlay();
void DrawHud();
void DrawHealthBar(int object);
void DrawPalette();
void DrawPaletteCursor();
void DrawTypePointer();
void DrawBuildStatus();
