#include "present/level_sound.h"

#include <string>

#include "runtime/base/text.h"
#include "runtime/sound/music_modules.h"
#include "runtime/sound/sound_clips.h"
#include "state/engine_state.h"

// FLAC and Opus music play as sound files, as Ogg and WAV music do.
bool MusicIsClip() {
  const std::string& codec = engine.config.musicCodec;
  return codec == ".ogg" || codec == ".wav" || codec == ".flac" || codec == ".opus";
}

std::string SoundFile(const std::string& name, const std::string& extension) {
  return engine.config.sndPath + name + extension;
}

namespace {

// Music given as a sound file is loaded once per level and loops like a module. The
// previous level's music clip lives under a handle that clearing the world does not reach,
// so it is freed here, or it would go on playing under the new level's music.
void LoadLevelMusicClip() {
  if (engine.sound.musicHandle != 0) FreeSoundClip(engine.sound.musicHandle);
  engine.sound.musicHandle = LoadSoundClip(
      -1, SoundFile(IntToText(engine.flow.currentLevel), engine.config.musicCodec));
  StartLevelMusic();
  engine.sound.musicStarted = true;
}

void LoadLevelMusicModule() {
  engine.sound.musicHandle = LoadMusicModule(
      -1, SoundFile(IntToText(engine.flow.currentLevel), ".mod"));
  bool fallback = false;
  if (MusicModuleExists(engine.sound.musicHandle)) {
    engine.sound.musicModuleLoaded = true;
  } else {
    engine.sound.musicHandle = LoadMusicModule(-1, SoundFile(kFallbackModule, ".mod"));
    if (MusicModuleExists(engine.sound.musicHandle)) {
      engine.sound.musicVolume = 0;
      engine.sound.musicModuleLoaded = true;
      fallback = true;
    }
  }
  StartLevelMusic();
  engine.sound.musicStarted = true;
  // A module's volume only takes hold once it plays, so the fallback is silenced after
  // its start.
  if (fallback) SetMusicVolume(engine.sound.musicHandle, engine.sound.musicVolume);
}

}  // namespace

void LoadEffects() {
  for (const LevelEffect& effect : kLevelEffects)
    LoadSoundClip(effect.clip, SoundFile(effect.name, engine.config.soundCodec));
}

void LoadLevelMusic() {
  engine.sound.musicStarted = false;
  engine.sound.musicModuleLoaded = false;
  if (MusicIsClip()) {
    LoadLevelMusicClip();
  } else if (engine.config.musicCodec == ".mod") {
    LoadLevelMusicModule();
  }
  // Tried for this level, whatever came of it. The firing update runs the load step while
  // this is 0; left at 0 for a level without music, it would read the effect and music files
  // again at every object update, cutting off every effect as it plays.
  engine.sound.musicModuleLoaded = true;
}

void StartLevelMusic() {
  if (engine.sound.musicHandle == 0) return;
  if (MusicIsClip()) {
    StartSoundClip(engine.sound.musicHandle, 1);
  } else if (MusicModuleExists(engine.sound.musicHandle)) {
    StartMusicModule(engine.sound.musicHandle);
  }
  engine.sound.musicStarted = true;
}
