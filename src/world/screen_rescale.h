#pragma once
// Carrying the world over to a screen of another size while it runs.
#include "world/screen_mapping.h"

// Moves every object, and the size kept in the type templates, from the screen `before`
// described onto the current screen, keeping where each object is in design pixels: what
// moved stays where it moved to. Speeds and offsets that start-up scales follow the new
// scale. Stores the current mapping.
void RescaleWorldToScreen(const ScreenMapping& before, float speedScaleBefore);

// The factor ScaleObject applies to speeds ("velo"): the screen's size over the design's.
float SpeedScale();
