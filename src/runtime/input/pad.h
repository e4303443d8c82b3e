#pragma once
// The first game controller or joystick. After InitPad, a pad plugged in while none is
// open is opened, and one unplugged hands over to another still plugged in.
int InitPad();        // non-zero when a pad is open now
int PollPad();        // 0 while no pad is open
int PadDirectionX();  // -1, 0 or 1
int PadDirectionY();
int PadButtonHeld(int button);  // 0x80 while button n (from 1) is down
// What a pad of the common layout calls button n ("START" for 10), or "" for none.
const char* PadButtonCommonName(int button);
void ClosePad();
