#pragma once
// Keyboard snapshots in PC scan-code numbering (extended keys + 0x80).
#include <string>

int InitKeys();
int PollKeys();
int KeyHeld(int code);  // 0x80 while down; code -1: 1 if any key is down
// Whether the key tests report anything: the keyboard was read since it was (re)taken.
bool KeysReadable();
int KeyLetGo(int code);
// 1 when the key went down with Alt held between the last two polls, however briefly.
int KeyPressedWithAlt(int code);  // 1 once after a key tested while down is up; -1: all keys
void SetKeyLayoutMode(int flags);
std::string TypedCharacters();
// 0x80 while the key is down on the real keyboard now, whatever a replay makes the polls see.
int LiveKeyHeld(int code);
// The codes the letters A to Z have under the machine's keyboard layout, one byte each, as
// layout mode tests them; a replay takes the recording machine's.
std::string KeyLayoutLetters();
void UseKeyLayoutLetters(const std::string& letters);
void CloseKeys();
