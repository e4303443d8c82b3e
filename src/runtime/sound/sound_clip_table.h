#pragma once
// The numbered table of loaded clips, shared by the clip operations and the test hooks.
#include <vector>

#include "runtime/base/numbered_table.h"
#include "runtime/sound/mixer.h"
#include "runtime/sound/pcm_clip.h"

struct SoundClip {
  PcmClip pcm;
  VoiceRef voice;                // the clip's own voice, restarted by each trigger
  std::vector<VoiceRef> copies;  // overlapping copies started with flag 2
  ~SoundClip();                  // silences every voice before the samples go
};

NumberedTable<SoundClip>& SoundClipTable();
