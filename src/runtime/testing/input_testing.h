#pragma once
// Test hooks of the input family: events built here take the same path SDL's own events
// take (FoldInputEvent), so the polls see them exactly as they would see real input.

// A key by its scan code; `modifiers` are SDL key modifiers (KMOD_CAPS, ...).
void InjectKey(int code, bool down, int modifiers = 0);
void InjectPointerMove(int dx, int dy);
void InjectPointerButton(int button, bool down);  // 1 left, 2 right, 3 middle
void InjectWheel(int steps);
// A virtual joystick with 2 axes and 16 buttons that InitPad then finds, or that an open
// pad family takes at its next poll when none is open; 0 on failure.
int AttachTestPad();
// A virtual pad of the kind SDL's controller database knows, with the 15 buttons of the
// common layout in SDL's own order (south face button first, START seventh).
int AttachKnownTestPad();
// The joystick services shut down completely; every test pad is gone after it.
void RestartJoysticksForTests();
// Sets a raw button (from 1) of the last attached test pad's device itself, so the press
// travels through SDL as a real one does.
void PressTestPadButton(int button, bool down);
void InjectPadAxis(int axis, int value);      // axis 0 x, 1 y; value -32768..32767
void InjectPadButton(int button, bool down);  // raw button number from 1
void UnplugTestPad();
// The program's window gains or loses the keyboard focus.
void InjectWindowFocus(bool focused);
// Keyboard, pointer and pad back to their state before initialisation.
void ResetInputForTests();
