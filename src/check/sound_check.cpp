/*
 * Reports each sound effect and each level's music that will not load, one message per file, each
 * pointing to the sounds section of the reference. CheckSounds first tries every level effect with
 * the sound codec's extension. It then checks the music codec: when music is not a clip and the
 * codec is not ".mod", a single message against the codec settings file takes the place of all
 * per-level checks. Otherwise each level in `levels` goes through CheckLevelMusic, which checks
 * either a clip or a tracker module, as MusicIsClip decides.
 */
#include "check/sound_check.h"

#include <string>

#include "check/media_check.h"
#include "config/setting_keys.h"
#include "state/reference_sections.h"
#include "present/level_sound.h"
#include "runtime/base/text.h"
#include "state/engine_state.h"

namespace {

void CheckLevelMusic(int level, CheckReport& report) {
  const std::string name = IntToText(level);
  // Clip music takes the configured music extension, while module music is always looked up with
  // ".mod". Either way the file name is built from the level number's text.
  if (MusicIsClip()) {
    const std::string path = SoundFile(name, engine.config.musicCodec);
    const std::string why = WhySoundFails(path);
    if (!why.empty())
      report.Add(path, 0,
                 "music of level " + name + " does not load (" + why + "): the level is silent" +
                     SeeReference(ReferenceSection::kSounds));
    return;
  }
  const std::string path = SoundFile(name, ".mod");
  const std::string why = WhyModuleFails(path);
  if (why.empty()) return;
  // Whether the fallback module itself loads decides which consequence the message names. It is
  // tested again for each level whose module fails.
  const bool fallback = WhyModuleFails(SoundFile(kFallbackModule, ".mod")).empty();
  report.Add(path, 0,
             "music of level " + name + " does not load (" + why + "): " +
                 (fallback ? "the fallback -100.mod plays, silent" : "the level is silent") +
                 SeeReference(ReferenceSection::kSounds));
}

}  // namespace

void CheckSounds(const std::vector<int>& levels, CheckReport& report) {
  for (const LevelEffect& effect : kLevelEffects) {
    const std::string path = SoundFile(effect.name, engine.config.soundCodec);
    const std::string why = WhySoundFails(path);
    if (!why.empty())
      report.Add(
          path, 0,
          "sound effect does not load (" + why + ")" + SeeReference(ReferenceSection::kSounds));
  }
  // The return below means an unknown codec produces only this one message and no per-level music
  // messages.
  if (!MusicIsClip() && engine.config.musicCodec != ".mod") {
    report.Add(engine.config.codecsIniPath, 0,
               setting_key::kMusicCodec + (" '" + engine.config.musicCodec) +
                   "' is none of .mod, .ogg, .wav, .flac and .opus: no level has music" +
                   SeeReference(ReferenceSection::kSounds));
    return;
  }
  for (int level : levels) CheckLevelMusic(level, report);
}
