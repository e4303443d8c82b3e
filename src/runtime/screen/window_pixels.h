#pragma once
// Window coordinates against the display's pixels. On a desktop scaled to 200 % a window of
// 640 x 400 has 1280 x 800 pixels: the frame is drawn at the pixels, while window places,
// sizes and pointer positions come in window coordinates.

// A position along a side of windowSide coordinates and pixelSide pixels, in pixels; a side
// of no size (not known yet) counts one pixel per coordinate.
int WindowToPixels(int position, int windowSide, int pixelSide);
// And the other way.
int PixelsToWindow(int position, int windowSide, int pixelSide);
