#pragma once
// Tracker-module music, rendered by libopenmpt into the mixer.
#include <string>

int InitMusicPlayer();
int LoadMusicModule(int module, const std::string& fileName);
int StartMusicModule(int module);
void SetMusicVolume(int module, int volume);  // 0..100 -> 0..64
int MusicModuleExists(int module);
void FreeMusicModule(int module);
void CloseMusicPlayer();
