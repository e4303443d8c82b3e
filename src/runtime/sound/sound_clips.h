#pragma once
// Sound clips (WAV, Ogg Vorbis) decoded into memory and played by our mixer.
#include <string>

int InitSoundOutput();
void EnableOggSoundDecoder();
// Every other common sound file (WAV encodings beyond 8- and 16-bit PCM, FLAC, Ogg Opus).
void EnableSoundFileDecoder();
int LoadSoundClip(int sound, const std::string& fileName);
int StartSoundClip(int sound, int flags);  // 1 loop, 2 overlapping copy
int SoundClipExists(int sound);
void FreeSoundClip(int sound);
void CloseSoundOutput();
