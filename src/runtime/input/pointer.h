#pragma once
// The mouse pointer: a position of our own clamped to the screen, movement and wheel per poll.
int InitPointer();
int PollPointer();
int PointerX();
int PointerY();
int PointerMoveX();
int PointerMoveY();
int PointerWheelSteps();
int PointerButtonHeld(int button);  // 1 left, 2 right, 3 middle
void PlacePointer(int x, int y);
// In a window: whether the pointer is kept inside it with the cursor hidden (the default),
// or left free; a full screen always keeps it.
void SetPointerGrabInWindow(bool grab);
void TogglePointerGrab();
int PointerGrabbedInWindow();
void ClosePointer();
