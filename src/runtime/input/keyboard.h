#pragma once
// Keyboard snapshots in PC scan-code numbering (extended keys + 0x80).
#include <string>

int InitKeys();
int PollKeys();
int KeyHeld(int code);      // 0x80 while down; code -1: 1 if any key is down
int KeyLetGo(int code);
// 1 when the key went down with Alt held between the last two polls, however briefly.
int KeyPressedWithAlt(int code);     // 1 once after a key tested while down is up; -1: all keys
void SetKeyLayoutMode(int flags);
std::string TypedCharacters();
void CloseKeys();
