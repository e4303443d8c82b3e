#pragma once
// The first game controller or joystick.
int InitPad();
int PollPad();
int PadDirectionX();          // -1, 0 or 1
int PadDirectionY();
int PadButtonHeld(int button);  // 0x80 while button n (from 1) is down
void ClosePad();
