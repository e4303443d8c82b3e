#pragma once
// Carrying the world over to a screen of another size while it runs.
#include "world/screen_mapping.h"

// Moves every object and the sizes kept in the type templates from the screen `before`
// described onto the current screen, in proportion: each object keeps its place on the
// screen (where play moved it) and its home position, and speeds, the world's scroll speed
// and offsets follow the new scale. An object still where its design values put it is put
// where they put it on the new screen, so that it saves as it was read. The brush is kept
// in design pixels and needs no move. Stores the current mapping.
void RescaleWorldToScreen(const ScreenMapping& before, float speedScaleBefore);

// The factor ScaleObject applies to speeds ("velo"): the screen's size over the design's.
float SpeedScale();
