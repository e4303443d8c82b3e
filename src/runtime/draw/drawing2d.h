#pragma once
// Text and boxes drawn onto the frame after the quads.
#include <string>

void InitDrawing2D();
int BackBufferDrawTarget();  // 0 while the back buffer is already being drawn on
int BeginDrawing(int target);
void SetDrawingFlags(int flags);  // 1 transparent text, 2 inverting pen, 4 outlined boxes
// The pass draws in the system font's face grown with the frame: capitals of the readable
// height (ReadableCapHeight) for the frame's size, never smaller than the system font's.
void SelectReadableFont();
// Every letter gets a dark outline (the font's outline width), so text reads over any picture.
int DrawTextAt(int x, int y, const std::string& text, int textColour, int backgroundColour);
// The width in pixels that DrawTextAt would give the text in the pass's font.
int TextWidth(const std::string& text);
// The rows one line of text takes in the pass's font, its dark outline included: lines this
// far apart never touch.
int TextLineHeight();
void FillBox(int x, int y, int width, int height, int colour);
void EndDrawing();
