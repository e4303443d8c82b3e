#pragma once
// Everything drawn over the world: debug block, HUD, palette, pointers, build status,
// the editor's notices.

void DrawDebugOverlay();
void DrawHud();
void DrawHealthBar(int object);
void DrawPalette();
void DrawPaletteCursor();
void DrawTypePointer();
void DrawBuildStatus();
// What the editor's last save or load came to, for a few seconds after it.
void DrawEditorNotice();
