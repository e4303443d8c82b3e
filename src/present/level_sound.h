#pragma once
// The level's sound effects and music.
#include <string>

// The effects every level loads, each under the clip number the rules play it by.
struct LevelEffect {
  int clip;
  const char* name;
};
inline constexpr LevelEffect kLevelEffects[] = {{5, "#SHOT"}, {12, "#EXPLOSION"}, {9, "#ENEMY"}};
// The module played, silent, for a level without music of its own.
inline constexpr const char* kFallbackModule = "-100";

// A file of the sound directory: sndPath + name + extension.
std::string SoundFile(const std::string& name, const std::string& extension);
// True when levels have their music as sound files (MUSICCODEC .ogg or .wav); with .mod
// they have tracker modules, with anything else no music.
bool MusicIsClip();

void LoadEffects();
void LoadLevelMusic();
void StartLevelMusic();
