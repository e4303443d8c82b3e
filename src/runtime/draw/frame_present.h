#pragma once
// The frame as a whole: cleared to one colour, and shown once drawn. Both finish what the
// drawing calls left pending (recorded quads, an open 2D pass) first, which is why they sit
// above the screen that shows the frame.

// Fills the whole back buffer with a colour (as PackColour makes it), over any quads
// recorded before.
void FillBackBuffer(int colour);
// Takes the waiting events, ends the 2D pass, shows the frame and waits for the next one's
// turn (ShowFrame).
void PresentFrame(int mode);
