#pragma once
// How large overlay text must be to be read with ease: capital letters of at least 12 rows
// of pixels on screens up to 1280 x 800, growing with the screen beyond, so the text keeps
// its share of a larger screen.

inline constexpr int kReadableCapHeight = 12;
inline constexpr int kReadableReferenceWidth = 1280;
inline constexpr int kReadableReferenceHeight = 800;

// The capital height, in pixels, for text on a screen of that many pixels.
int ReadableCapHeight(int screenPixelWidth, int screenPixelHeight);
