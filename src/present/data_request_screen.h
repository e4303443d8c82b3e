#pragma once
// The screen shown when the tile graphics list cannot be opened.

// Draws the four request lines onto the back buffer in a drawing pass of its own.
void DrawDataRequestScreen();

// Shows the request screen frame after frame until the player answers: true when L asks
// to try reading the game data again, false for Escape or a closed window.
bool AskToRetryGameData();
