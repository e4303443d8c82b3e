// Placeholder bodies for the draw family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime/draw/quads.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/draw/fonts.h"

int InitQuadSystem() { return 0; }
int MakeQuad(int quad, int image) { return 0; }
void ResizeQuad(int quad, int width, int height) {}
void TurnQuad(int quad, int angle, int relative) {}
int BeginQuadBatch() { return 0; }
void DrawQuad(int quad, int x, int y, int alpha) {}
void DrawQuadFull(int quad, int x, int y) {}
void EndQuadBatch() {}
void SetQuadBlend(int sourceFactor, int destinationFactor) {}
void SetQuadFiltering(int mode) {}
// QuadExists returns 0 for any number, so a caller that tests a quad before using it finds none.
int QuadExists(int quad) { return 0; }
void FreeQuad(int quad) {}
void FreeAllQuads() {}
void InitDrawing2D() {}
int BackBufferDrawTarget() { return 0; }
// BeginDrawing returns 0 for any target, including the value BackBufferDrawTarget returns.
int BeginDrawing(int target) { return 0; }
void SetDrawingFlags(int flags) {}
int DrawTextAt(int x, int y, const std::string& text, int textColour, int backgroundColour) { return 0; }
void FillBox(int x, int y, int width, int height, int colour) {}
// EndDrawing does nothing, so PresentFrame's call to it before ShowFrame leaves the back buffer as
// earlier drawing and FillBackBuffer made it.
void EndDrawing() {}
void InitFontTable() {}
int LoadFontFace(int font, const std::string& faceName, float size, int flags) { return 0; }
int LoadFontFacePlain(int font, const std::string& faceName, float size) { return 0; }
void SelectDrawingFont(int font) {}
// FontExists likewise returns 0 for every font number.
int FontExists(int font) { return 0; }
void FreeAllFonts() {}
