#pragma once
// The mouse pointer: a position of our own clamped to the screen, movement and wheel per poll.
int InitPointer();
int PollPointer();
int PointerX();
int PointerY();
int PointerMoveX();
int PointerMoveY();
int PointerWheelSteps();
int PointerButtonHeld(int button);   // 1 left, 2 right, 3 middle
void PlacePointer(int x, int y);
void ClosePointer();
