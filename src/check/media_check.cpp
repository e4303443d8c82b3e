#include "check/media_check.h"

#include "runtime/sound/file_bytes.h"
#include "runtime/sound/music_modules.h"
#include "runtime/sound/sound_clips.h"

// The engine loads sounds into its numbered tables; the check loads each under a fresh
// handle and frees it at once.
std::string WhySoundFails(const std::string& path) {
  if (!ReadFileBytes(path)) return "the file is missing or cannot be read";
  const int clip = LoadSoundClip(-1, path);
  if (!clip) return "not a sound orbix can decode (WAV, Ogg Vorbis, FLAC, Opus)";
  FreeSoundClip(clip);
  return "";
}

std::string WhyModuleFails(const std::string& path) {
  if (!ReadFileBytes(path)) return "the file is missing or cannot be read";
  const int module = LoadMusicModule(-1, path);
  if (!MusicModuleExists(module)) return "not a tracker module orbix can play";
  FreeMusicModule(module);
  return "";
}
