#pragma once
// The screen shown when the tile graphics list cannot be opened.

// Draws the four request lines onto the back buffer in a drawing pass of its own.
void DrawDataRequestScreen();

// Asks the player for the game data: true when L asks to try reading it again, false to
// quit. Without a window to show the request in, nobody could answer: the request goes to
// standard error and the answer is to quit, at once.
bool AskToRetryGameData();
// Shows the request screen frame after frame until the player answers: true for L, false
// for Escape or a closed window.
bool WaitForDataRequestAnswer();
