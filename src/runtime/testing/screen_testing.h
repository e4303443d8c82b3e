#pragma once
// Test hooks of the screen family.
#include <cstdint>

// Opens a screen of width x height that is never shown, whether or not a display exists,
// with the colour depth that key colours compare in (15, 16, 24 or 32). 0 for a size
// beyond what a screen may have.
int OpenOffscreenScreen(int width, int height, int depth = 32);
// The framebuffer pixel at (x, y) as 0x00RRGGBB; 0 outside the frame.
uint32_t FramebufferPixel(int x, int y);
// Off: frames follow each other as fast as they are made, so a test can play minutes of the
// game in seconds. On (the default): frames keep their steady rate.
void PaceFramesForTests(bool paced);
// From the next screen opened on: a display of refreshRate Hz (0: one that reports none)
// whose presents wait for its vertical blank when waitsForBlank, on a clock of its own that
// starts at 0 now. PresentFrame then moves that clock on (to the blank, and by the pacing)
// rather than sleeping, so a test sees how many frames fit in a span of the display's time.
void SimulateDisplayForTests(int refreshRate, bool waitsForBlank);
// As if the screen's window had gained or lost the keyboard focus.
void SetWindowFocusForTests(bool focused);
// Back to the real display and clock.
void StopSimulatingDisplayForTests();
// The simulated display's time since SimulateDisplayForTests, in seconds.
double SimulatedSecondsForTests();
