// Placeholder bodies for the sound family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "runtime/sound/sound_clips.h"
#include "runtime/sound/music_modules.h"

int InitSoundOutput() { return 0; }
void EnableOggSoundDecoder() {}
int LoadSoundClip(int sound, const std::string& fileName) { return 0; }
int StartSoundClip(int sound, int flags) { return 0; }
int SoundClipExists(int sound) { return 0; }
void FreeSoundClip(int sound) {}
void CloseSoundOutput() {}
int InitMusicPlayer() { return 0; }
int LoadMusicModule(int module, const std::string& fileName) { return 0; }
int StartMusicModule(int module) { return 0; }
void SetMusicVolume(int module, int volume) {}
int MusicModuleExists(int module) { return 0; }
void FreeMusicModule(int module) {}
void CloseMusicPlayer() {}
