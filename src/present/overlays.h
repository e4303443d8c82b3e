#pragma once
// Everything drawn over the world: debug block, HUD, palette, pointers, build status,
// the editor's notices.

// The paths file's PROMO value that switches the debug block off; any other value shows it.
inline constexpr int kPromoWithoutDebug = 8232;

void DrawDebugOverlay();
bool DebugOverlayShown();
// The row where the debug block's first line starts, in the readable font, which this
// selects in the open drawing pass.
int DebugOverlayTopInPass();
void DrawHud();
void DrawHealthBar(int object);
// Each item with its type's name cut to the item's width; the item under the pointer also
// shows its whole name just below the strip.
void DrawPalette();
void DrawPaletteCursor();
// The brush at the pointer, in the editor only.
void DrawTypePointer();
void DrawBuildStatus();
// How far the build status block reaches from the left edge, in the readable font, which
// this selects in the open drawing pass.
int BuildStatusWidthInPass();
// What the editor's last save or load came to, for a few seconds after it.
void DrawEditorNotice();
