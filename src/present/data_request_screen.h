#pragma once
// The screen shown when the tile graphics list cannot be opened.

void DrawDataRequestScreen();
