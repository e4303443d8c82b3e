#pragma once
// The player's volume for sound effects and for music, and the mute, over everything the
// program plays. Set from the main thread, read by the mixer on the audio thread.

inline constexpr int kFullOutputVolume = 100;

void SetOutputEffectsVolume(int percent);  // clamped to 0..100
void SetOutputMusicVolume(int percent);
void SetOutputMuted(bool muted);
bool OutputMuted();

// The factors the mixer applies: 0 while muted, else the volume as a fraction of full.
float EffectsGain();
float MusicGain();
