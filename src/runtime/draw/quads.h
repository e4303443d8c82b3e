/*
 * Declares the quad calls: make, resize and turn quads, draw them singly or between BeginQuadBatch
 * and EndQuadBatch, set blend and filtering, and free them.
 */
#pragma once
// Textured quads drawn by our software rasterizer.

int InitQuadSystem();
int MakeQuad(int quad, int image);
void ResizeQuad(int quad, int width, int height);
void TurnQuad(int quad, int angle, int relative);
int BeginQuadBatch();
void DrawQuad(int quad, int x, int y, int alpha);
void DrawQuadFull(int quad, int x, int y);
void EndQuadBatch();
void SetQuadBlend(int sourceFactor, int destinationFactor);
void SetQuadFiltering(int mode);
int QuadExists(int quad);
void FreeQuad(int quad);
void FreeAllQuads();
