/*
 * Points the media table at the runtime's functions when the program starts; effect clips also go
 * through the table, so a swapped table catches them.
 */
#include "sim/media_calls.h"

#include "runtime/draw/frame_present.h"
#include "runtime/draw/quads.h"
#include "runtime/sound/sound_clips.h"

SimMediaCalls RuntimeMediaCalls() {
  return {QuadExists, SetQuadBlend,   ResizeQuad,      TurnQuad,
          DrawQuad,   FillBackBuffer, SoundClipExists, StartSoundClip};
}

SimMediaCalls simMedia = RuntimeMediaCalls();

void PlayEffectClip(int sound) {
  if (simMedia.soundClipExists(sound)) simMedia.startSoundClip(sound, 0);
}
