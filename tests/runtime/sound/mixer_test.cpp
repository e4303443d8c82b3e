#include "runtime/sound/mixer.h"

#include <cstdlib>

#include "runtime/sound/output_volume.h"
#include "runtime/sound/protracker_song.h"
#include "runtime/sound/sound_fixture.h"

namespace {

// Music of a smooth wave, so any step larger than its own is one the mixer made.
class MixerRamps : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    song_ = PutFile("sine.mod", ProTrackerSong(428, 1, true));
    ASSERT_EQ(LoadMusicModule(1, song_), 1);
    ASSERT_EQ(LoadMusicModule(2, song_), 1);
  }
  void TearDown() override {
    SetOutputMuted(false);
    SetOutputMusicVolume(kFullOutputVolume);
    SoundTest::TearDown();
  }

  // The largest change from one frame to the next (left channel), the frame before these
  // included.
  int LargestStep(const std::vector<int16_t>& frames) {
    int largest = 0;
    for (size_t i = 0; i < frames.size(); i += 2) {
      largest = std::max(largest, std::abs(frames[i] - last_));
      last_ = frames[i];
    }
    return largest;
  }
  int Pull(int frames) { return LargestStep(PullMixedSamples(frames)); }

  std::string song_;
  int last_ = 0;
};

TEST_F(MixerRamps, MuteVolumeAndMusicChangesStepNoMoreThanTheMusicItself) {
  StartMusicModule(1);
  Pull(PeakLimiter::kDelayFrames + Mixer::kRampFrames);
  const int own = Pull(44100 / 2);  // two loops of the song: sounding and quiet parts
  ASSERT_GT(own, 50);
  struct Change {
    const char* what;
    void (*make)();
  };
  const Change changes[] = {
      {"mute", [] { SetOutputMuted(true); }},
      {"unmute", [] { SetOutputMuted(false); }},
      {"music volume down", [] { SetOutputMusicVolume(10); }},
      {"music volume up", [] { SetOutputMusicVolume(kFullOutputVolume); }},
      {"music stopped", [] { FreeMusicModule(1); }},
      {"music started", [] { StartMusicModule(2); }},
      {"music started over", [] { StartMusicModule(2); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Pull(3000);  // into the song's sounding part, or anywhere: the changes come at any time
    change.make();
    EXPECT_LE(Pull(4000), own + own / 4);
  }
}

TEST_F(MixerRamps, AStoppedModuleIsSilentOnceItsFadeHasPassed) {
  StartMusicModule(1);
  Pull(4000);
  FreeMusicModule(1);
  PullMixedSamples(PeakLimiter::kDelayFrames + Mixer::kRampFrames);
  const std::vector<int16_t> after = PullMixedSamples(2000);
  EXPECT_EQ(*std::max_element(after.begin(), after.end()), 0);
  EXPECT_EQ(*std::min_element(after.begin(), after.end()), 0);
}

}  // namespace
