#pragma once
// What may stand in for a real display, so the screen can be driven where none is: a screen
// that is never shown, a display of a chosen refresh rate on a clock of its own, and the
// window's focus set from outside. The hooks the tests call reach the screen through these.

// A screen of width x height that is never shown, whether or not a display exists; 0 for a
// size beyond what a screen may have.
int OpenNeverShownScreen(int width, int height, int depth);
// From the next screen opened on: a display of refreshRate Hz (0: one that reports none)
// whose presents wait for its blank when waitsForBlank; ShowFrame moves its clock on instead
// of sleeping. StopStandInDisplay goes back to the real display and clock.
void StandInDisplay(int refreshRate, bool waitsForBlank);
void StopStandInDisplay();
// The stand-in display's time since StandInDisplay, in seconds.
double StandInDisplaySeconds();
// As if the screen's window had gained or lost the keyboard focus.
void SetScreenFocus(bool focused);
