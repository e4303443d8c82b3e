/*
 * Drives the music player through the shared sound fixture. Each test writes a small ProTracker
 * song into the scratch directory, loads it under a number, starts it and pulls mixed 44100 Hz
 * stereo frames to measure what is heard. Loudness over time windows checks the song's sounding
 * and silent parts, and PlayingModuleVolume checks the volume on the library side. Exact frame
 * comparisons check that fades and mixing with clips add nothing else. Several tests restart a
 * module in the middle of play, so the fade samples at the front of a pull are skipped before
 * comparing.
 */
#include "runtime/sound/music_modules.h"

#include "runtime/sound/mixer.h"
#include "runtime/sound/protracker_song.h"
#include "runtime/sound/sound_fixture.h"
#include "runtime/sound/wave_bytes.h"

namespace {

class MusicModules : public SoundTest {
 protected:
  // The file is named after the period, so songs of different pitch are written to separate files.
  // Returns what LoadMusicModule returns, which these tests expect to be 1 on success.
  int LoadSong(int module, int period) {
    return LoadMusicModule(
        module, PutFile("song" + std::to_string(period) + ".mod", ProTrackerSong(period)));
  }
};

TEST_F(MusicModules, AWrittenProTrackerSongLoadsAndPlays) {
  ASSERT_EQ(LoadSong(1, 428), 1);
  EXPECT_EQ(MusicModuleExists(1), 1);
  EXPECT_NE(StartMusicModule(1), 0);
  const std::vector<int16_t> frames = PullMixedSamples(44100 / 10);
  // The window stays 0.01 s inside the sounding part at each end, so the start ramp and the edge
  // of the cut are left out.
  EXPECT_GT(Loudness(frames, 0.01, kSoundingSeconds - 0.01), 1000);
}

TEST_F(MusicModules, TheSongLoopsForever) {
  ASSERT_EQ(LoadSong(1, 428), 1);
  StartMusicModule(1);
  // Two seconds hold eight whole rounds of the 0.24 s song (8 × 0.24 = 1.92 s), so each round is
  // checked for sound and then silence.
  const std::vector<int16_t> frames = PullMixedSamples(44100 * 2);
  for (int round = 0; round < 8; ++round) {
    const double start = round * kSongSeconds;
    EXPECT_GT(Loudness(frames, start + 0.01, start + kSoundingSeconds - 0.01), 1000) << round;
    // The quiet window starts 0.02 s after the sounding part ends, which leaves the edge of the
    // volume cut out of the measurement.
    EXPECT_LT(Loudness(frames, start + kSoundingSeconds + 0.02, start + kSongSeconds - 0.01), 50)
        << round;
  }
}

TEST_F(MusicModules, VolumeIsScaledToTheLibraryRangeTowardZero) {
  ASSERT_EQ(LoadSong(2, 428), 1);
  StartMusicModule(2);
  EXPECT_EQ(PlayingModuleVolume(2), 64) << "a song starts at full volume";
  const struct {
    int volume, library;
  } cases[] = {{100, 64}, {50, 32}, {1, 0}, {99, 63}, {0, 0}, {150, 64}, {-5, 0}};
  for (const auto& c : cases) {
    SetMusicVolume(2, c.volume);
    EXPECT_EQ(PlayingModuleVolume(2), c.library) << c.volume;
  }
}

TEST_F(MusicModules, VolumeChangesWhatIsHeard) {
  ASSERT_EQ(LoadSong(1, 428), 1);
  // Heard once the ramps of the start and of the earlier start's fade are over.
  const double settled = 2.0 * Mixer::kRampFrames / Mixer::kRate;
  StartMusicModule(1);
  const double full = Loudness(PullFromNow(3000), settled, 1);
  // Restarting sets the volume back to 64, so each SetMusicVolume below applies only to this
  // start.
  StartMusicModule(1);
  SetMusicVolume(1, 50);
  const double half = Loudness(PullFromNow(3000), settled, 1);
  StartMusicModule(1);
  SetMusicVolume(1, 1);
  const double silent = Loudness(PullFromNow(3000), settled, 1);
  EXPECT_GT(full, 1000);
  // 50 maps to library volume 32, exactly half of 64, so the loudness should halve to within 2 %.
  EXPECT_NEAR(half / full, 0.5, 0.02);
  // Volume 1 scales to library volume 0, so nothing at all is heard.
  EXPECT_EQ(silent, 0);
}

TEST_F(MusicModules, VolumeSetBeforeTheStartDoesNotCarryOver) {
  ASSERT_EQ(LoadSong(1, 428), 1);
  SetMusicVolume(1, 10);
  // -1 means no module is playing under this number, so the earlier call had nothing to set.
  EXPECT_EQ(PlayingModuleVolume(1), -1);
  StartMusicModule(1);
  EXPECT_EQ(PlayingModuleVolume(1), 64);
}

TEST_F(MusicModules, StartingASecondModuleStopsTheFirst) {
  ASSERT_EQ(LoadSong(1, 428), 1);
  ASSERT_EQ(LoadSong(2, 214), 1);
  StartMusicModule(2);
  // Recorded from the second song's own start, as the reference for how it sounds alone.
  const std::vector<int16_t> secondAlone = PullFromNow(4000);

  StartMusicModule(1);
  PullMixedSamples(1000);
  StartMusicModule(2);
  EXPECT_EQ(PlayingModuleVolume(1), -1);
  SetMusicVolume(1, 0);  // the stopped module's volume touches nothing
  EXPECT_EQ(PlayingModuleVolume(2), 64);
  // The first fades out under the second's start, and then is gone.
  const std::vector<int16_t> after = PullFromNow(4000);
  // This counts samples, not frames. The vector interleaves two samples a frame, so it skips
  // kRampFrames frames, during which the first song fades out under the second.
  const size_t faded = Mixer::kRampFrames * 2;
  EXPECT_EQ(std::vector<int16_t>(after.begin() + faded, after.end()),
            std::vector<int16_t>(secondAlone.begin() + faded, secondAlone.end()));
}

TEST_F(MusicModules, HandlesAndFreeing) {
  const int handle = LoadMusicModule(-1, PutFile("a.mod", ProTrackerSong(428)));
  // -1 asks for a fresh handle, and handles come above 1024.
  EXPECT_GT(handle, 1024);
  StartMusicModule(handle);
  FreeMusicModule(handle);
  EXPECT_EQ(MusicModuleExists(handle), 0);
  EXPECT_EQ(StartMusicModule(handle), 0);
  // The module was freed while playing, so it fades out over kRampFrames before the output is
  // exactly zero.
  PullFromNow(Mixer::kRampFrames);  // its fade
  for (int16_t sample : PullMixedSamples(500)) ASSERT_EQ(sample, 0);
}

TEST_F(MusicModules, CorruptOrMissingModulesLoadAsNothing) {
  std::vector<uint8_t> truncated = ProTrackerSong(428);
  truncated.resize(600);
  std::vector<uint8_t> noise(5000);
  // A fixed, repeatable byte pattern that is no valid module.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 7919 >> 3);
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty", {}}, {"cut inside the header", truncated}, {"noise", noise}};
  for (const auto& c : cases) {
    // Each case writes over bad.mod and loads into number 3 again. Each failure must leave that
    // number empty.
    EXPECT_EQ(LoadMusicModule(3, PutFile("bad.mod", c.bytes)), 0) << c.name;
    EXPECT_EQ(MusicModuleExists(3), 0) << c.name;
  }
  EXPECT_EQ(LoadMusicModule(3, scratch_.Path() + "missing.mod"), 0);
}

TEST_F(MusicModules, NothingLoadsOnceThePlayerIsClosed) {
  // Once the player is closed, loads fail until InitMusicPlayer reopens it.
  CloseMusicPlayer();
  EXPECT_EQ(LoadSong(1, 428), 0);
  EXPECT_EQ(InitMusicPlayer(), 1);
  EXPECT_EQ(LoadSong(1, 428), 1);
}

TEST_F(MusicModules, ModulesAndClipsMixTogether) {
  ASSERT_EQ(LoadSong(1, 428), 1);
  StartMusicModule(1);
  const std::vector<int16_t> songAlone = PullFromNow(400);
  ASSERT_EQ(LoadSoundClip(1, PutFile("one.wav", MonoWave(44100, std::vector<int16_t>(400, 1000)))),
            1);
  StartMusicModule(1);
  StartSoundClip(1, 0);
  // The clip is 400 frames of a constant 1000, played on both sides. Below the limiter threshold
  // the mix is a plain sum, so each sample past the fade is the song's sample plus 1000.
  const std::vector<int16_t> both = PullFromNow(400);
  // After the fade of the song's earlier start.
  for (size_t i = Mixer::kRampFrames * 2; i < both.size(); ++i)
    ASSERT_EQ(both[i], songAlone[i] + 1000) << i;
}

}  // namespace

namespace {

// The loudest moment of the game: every effect at once, each at full scale, over the music.
TEST_F(MusicModules, ThirtyTwoLoudEffectsOverTheMusicClampNoSample) {
  // Thirty-two full-scale sines, one at 60 + 13 × i Hz for each i, summed over the music go far
  // beyond the 16-bit range. Only the peak limiter can keep them in.
  ASSERT_EQ(LoadSong(1, 428), 1);
  StartMusicModule(1);
  for (int i = 0; i < 32; ++i) {
    std::vector<int16_t> blast(8000);
    for (size_t f = 0; f < blast.size(); ++f)
      blast[f] = static_cast<int16_t>(32767 *
                                      std::sin(2 * std::numbers::pi * (60 + 13 * i) * f / 44100.0));
    ASSERT_EQ(
        LoadSoundClip(i, PutFile("blast" + std::to_string(i) + ".wav", MonoWave(44100, blast))), 1);
  }
  // The song plays for a while before any effect begins.
  PullMixedSamples(1000);
  for (int i = 0; i < 32; ++i) StartSoundClip(i, 0);
  PullMixedSamples(500);
  // Flag 2 starts an overlapping copy, so sixteen of the clips now sound twice.
  for (int i = 0; i < 32; i += 2) StartSoundClip(i, 2);  // and copies on top
  const std::vector<int16_t> frames = PullFromNow(12000);
  int loudest = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    // Neither 16-bit limit may appear, nor -32767, the negation of the top one. Any of them would
    // show that a sample was clamped rather than limited.
    ASSERT_NE(frames[i], 32767) << i;
    ASSERT_NE(frames[i], -32768) << i;
    ASSERT_NE(frames[i], -32767) << i;
    loudest = std::max(loudest, std::abs(static_cast<int>(frames[i])));
  }
  // The output still stays loud: it was limited, not silenced.
  EXPECT_GT(loudest, 30000);
}

}  // namespace
