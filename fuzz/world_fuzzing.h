#pragma once
// A small world for the world file harnesses: design 1280 x 800 on a screen of the same
// size, an object table of 64 records, and 6 tile types of which 0 to 4 have 8 x 8 images
// and palette quads and type 5 (the last, like "POINTER") has none. Types 1 to 4 carry the
// descriptor values that loading treats specially (intro banner, world scroll, layer scroll,
// status panel).

// Builds the world once and keeps it; each input starts from it.
void PrepareWorldForFuzzing();
// Frees what the last load made and puts the prepared world back.
void RestorePreparedWorld();
