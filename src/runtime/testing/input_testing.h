#pragma once
// Test hooks of the input family: events built here take the same path SDL's own events
// take (FoldInputEvent), so the polls see them exactly as they would see real input.

// A key by its scan code; `modifiers` are SDL key modifiers (KMOD_CAPS, ...).
void InjectKey(int code, bool down, int modifiers = 0);
void InjectPointerMove(int dx, int dy);
void InjectPointerButton(int button, bool down);   // 1 left, 2 right, 3 middle
void InjectWheel(int steps);
// A virtual joystick with 2 axes and 16 buttons that InitPad then finds; 0 on failure.
int AttachTestPad();
void InjectPadAxis(int axis, int value);            // axis 0 x, 1 y; value -32768..32767
void InjectPadButton(int button, bool down);        // raw button number from 1
void UnplugTestPad();
// Keyboard, pointer and pad back to their state before initialisation.
void ResetInputForTests();
