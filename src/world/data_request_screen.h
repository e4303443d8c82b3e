#pragma once
// The screen shown when the tile graphics list cannot be opened.

// Draws the four request lines onto the back buffer in a drawing pass of its own.
void DrawDataRequestScreen();

// Asks the player for the game data: true when L asks to try reading it again, false to
// quit. Without a window to show the request in, nobody could answer: the request goes to
// standard error and the answer is to quit, at once.
bool AskToRetryGameData();
// Without a window to show it in, the request goes to standard error instead.
void ReportDataRequestWithoutWindow();

enum class DataRequestAnswer { kNone, kRetry, kQuit };
// One frame of the request screen and one look at the keys: kRetry when L is let go, kQuit
// for Escape, a closed window or a request to end, kNone while the player has not answered.
// It never waits for the answer, so a loop driven from outside can show it.
DataRequestAnswer DataRequestFrame();
// Shows the request screen frame after frame until the player answers: true for L, false
// for Escape or a closed window.
bool WaitForDataRequestAnswer();
