#include "runtime/sound/output_volume.h"

#include "runtime/sound/mixer.h"

#include "runtime/sound/protracker_song.h"
#include "runtime/sound/sound_fixture.h"
#include "runtime/sound/wave_bytes.h"

namespace {

class OutputVolume : public SoundTest {
 protected:
  void TearDown() override {
    SetOutputEffectsVolume(kFullOutputVolume);
    SetOutputMusicVolume(kFullOutputVolume);
    SetOutputMuted(false);
    SoundTest::TearDown();
  }
  // A change of volume is heard as a short ramp: these tests hear what comes after it.
  static void PassTheRamp() { PullMixedSamples(Mixer::kRampFrames); }
  // Each plays alone: the song is freed after it, and the ramp has ended after its pull.
  // The left channel of a 1000-frame ramp (0, 10, 20, ...) played from its start.
  std::vector<int> PlayRamp() {
    if (LoadSoundClip(1, PutFile("ramp.wav", MonoWave(44100, Ramp(1000, 10)))) != 1) return {};
    StartSoundClip(1, 0);
    return LeftChannel(PullFromNow(1000));
  }
  double PlaySong() {
    LoadMusicModule(2, PutFile("song.mod", ProTrackerSong(428)));
    StartMusicModule(2);
    const double loudness = Loudness(PullFromNow(3000), 0, 1);
    FreeMusicModule(2);
    return loudness;
  }
};

TEST_F(OutputVolume, TheEffectsVolumeScalesEveryClipAndLeavesTheMusic) {
  const std::vector<int> full = PlayRamp();
  const double music = PlaySong();
  ASSERT_EQ(full.size(), 1000u);
  SetOutputEffectsVolume(50);
  PassTheRamp();
  const std::vector<int> half = PlayRamp();
  for (size_t i = 0; i < full.size(); i += 97) EXPECT_NEAR(half[i], full[i] / 2, 1) << i;
  EXPECT_NEAR(PlaySong() / music, 1.0, 0.01);
}

TEST_F(OutputVolume, TheMusicVolumeScalesTheModuleAndLeavesTheClips) {
  const double full = PlaySong();
  ASSERT_GT(full, 1000);
  SetOutputMusicVolume(25);
  PassTheRamp();
  EXPECT_NEAR(PlaySong() / full, 0.25, 0.02);
  EXPECT_EQ(PlayRamp()[500], 5000);
}

TEST_F(OutputVolume, MuteSilencesBothAndUnmuteBringsThemBack) {
  SetOutputMuted(true);
  PassTheRamp();
  EXPECT_EQ(PlaySong(), 0);
  const std::vector<int> muted = PlayRamp();
  EXPECT_EQ(*std::max_element(muted.begin(), muted.end()), 0);
  SetOutputMuted(false);
  PassTheRamp();
  EXPECT_GT(PlaySong(), 1000);
  EXPECT_EQ(PlayRamp()[500], 5000);
}

TEST_F(OutputVolume, VolumesOutsideTheRangeAreClamped) {
  SetOutputEffectsVolume(250);
  EXPECT_EQ(EffectsGain(), 1.0f);
  SetOutputMusicVolume(-3);
  EXPECT_EQ(MusicGain(), 0.0f);
}

}  // namespace
