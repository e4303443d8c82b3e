/*
 * Exercises sound clips through SoundTest. Clips are loaded from files written into the scratch
 * directory, started with a flag, and heard by pulling mixed 44100 Hz stereo frames. Most tests
 * use a ramp (0, 10, 20, ...), so each output sample shows which clip frame played and how many
 * copies were summed. Flag 0 plays once and restarts a sounding clip, flag 1 loops, and flag 2
 * adds an overlapping copy. Later tests cover WAV chunk layouts, Windows-style paths, handles,
 * freeing, bad input, Ogg Vorbis, and a device that fails to open.
 */
#include "runtime/sound/sound_clips.h"

#include <cstdlib>

#include "runtime/sound/sound_fixture.h"
#include "runtime/sound/vorbis_encoding.h"
#include "runtime/sound/wave_bytes.h"
#include "support/test_system.h"

namespace {

class SoundClips : public SoundTest {
 protected:
  // Loads a mono 44100 Hz ramp (0, 10, 20, ...) of the frames under the number.
  void LoadRamp(int sound, int frames) {
    ASSERT_EQ(LoadSoundClip(sound, PutFile("ramp.wav", MonoWave(44100, Ramp(frames, 10)))), 1);
  }
};

TEST_F(SoundClips, AClipPlaysOnceThenFallsSilent) {
  LoadRamp(3, 100);
  ASSERT_EQ(StartSoundClip(3, 0), 1);
  const std::vector<int16_t> frames = PullFromNow(150);
  for (int i = 0; i < 150; ++i) {
    // The ramp has 100 frames, so after it ends both sides must be exactly zero.
    ASSERT_EQ(frames[i * 2], i < 100 ? i * 10 : 0) << i;
    ASSERT_EQ(frames[i * 2 + 1], frames[i * 2]) << "mono plays on both sides";
  }
}

TEST_F(SoundClips, ASecondTriggerRestartsTheClipFromItsBeginning) {
  LoadRamp(5, 1000);
  StartSoundClip(5, 0);
  // 300 frames in, a second start must rewind the clip rather than add a copy.
  PullMixedSamples(300);
  ASSERT_EQ(StartSoundClip(5, 0), 1);
  const std::vector<int> left = LeftChannel(PullFromNow(1100));
  for (int i = 0; i < 1100; ++i) ASSERT_EQ(left[i], i < 1000 ? i * 10 : 0) << i;
}

TEST_F(SoundClips, ALoopingClipWrapsToItsBeginning) {
  LoadRamp(1, 100);
  ASSERT_EQ(StartSoundClip(1, 1), 1);
  const std::vector<int> left = LeftChannel(PullFromNow(350));
  // The clip wraps every 100 frames, so frame 150 plays the ramp value 500.
  for (int i = 0; i < 350; ++i) ASSERT_EQ(left[i], (i % 100) * 10) << i;
}

TEST_F(SoundClips, RestartingALoopWithoutTheLoopFlagPlaysItOnce) {
  LoadRamp(1, 100);
  StartSoundClip(1, 1);
  PullMixedSamples(150);
  // Flag 0 on a looping clip restarts it as a one-shot, so it stops after 100 frames.
  StartSoundClip(1, 0);
  const std::vector<int> left = LeftChannel(PullFromNow(200));
  EXPECT_EQ(left[99], 990);
  EXPECT_EQ(left[100], 0);
  EXPECT_EQ(left[199], 0);
}

TEST_F(SoundClips, FlagTwoOverlapsCopies) {
  LoadRamp(7, 1000);
  ASSERT_EQ(StartSoundClip(7, 2), 1);
  PullMixedSamples(30);
  ASSERT_EQ(StartSoundClip(7, 2), 1);
  const std::vector<int> left = LeftChannel(PullFromNow(1000));
  for (int i = 0; i < 1000; ++i) {
    // The first copy is 30 frames ahead and ends 30 frames early. At i = 980 it is past its end,
    // leaving only the second copy's 9800.
    const int first = i + 30 < 1000 ? (i + 30) * 10 : 0;
    ASSERT_EQ(left[i], first + i * 10) << i;
  }
}

TEST_F(SoundClips, FinishedCopiesMakeRoomForNewOnes) {
  LoadRamp(7, 10);
  // Each 10-frame copy ends within the 10 frames pulled, so 1000 starts never run out of room.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(StartSoundClip(7, 2), 1) << i;
    PullMixedSamples(10);
  }
}

TEST_F(SoundClips, LoudClipsTogetherAreLimitedNotClipped) {
  std::vector<int16_t> square(4000);
  // Runs of 50 samples at ±30000. Two copies sum to ±60000, which no 16-bit sample can hold.
  for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? -30000 : 30000;
  ASSERT_EQ(LoadSoundClip(1, PutFile("loud.wav", MonoWave(44100, square))), 1);
  StartSoundClip(1, 2);
  StartSoundClip(1, 2);
  int loudest = 0;
  for (int16_t sample : PullFromNow(4000)) {
    ASSERT_LE(std::abs(sample), PeakLimiter::kThreshold);
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_GT(loudest, 31000) << "limited to the threshold, not muted";
}

TEST_F(SoundClips, AClipAtHalfTheRatePlaysAtItsOwnPitch) {
  ASSERT_EQ(LoadSoundClip(1, PutFile("low.wav", MonoWave(22050, Ramp(100, 100)))), 1);
  StartSoundClip(1, 0);
  const std::vector<int> left = LeftChannel(PullFromNow(300));
  // Each clip frame lasts two output frames; the ones between are interpolated.
  for (int i = 0; i < 199; ++i) ASSERT_EQ(left[i], i * 50) << i;
  // The last clip frame, 99 × 100 = 9900, has nothing after it to interpolate toward, so it holds.
  EXPECT_EQ(left[199], 9900);
  for (int i = 200; i < 300; ++i) ASSERT_EQ(left[i], 0) << i;
}

TEST_F(SoundClips, StereoEightBitClipKeepsItsSides) {
  const std::vector<uint8_t> file = WaveFile(
      {FormatChunk(2, 44100, 8), DataChunk({138, 118, 138, 118})});
  ASSERT_EQ(LoadSoundClip(2, PutFile("stereo.wav", file)), 1);
  StartSoundClip(2, 0);
  // Two stereo frames play, then silence, with left and right kept apart.
  EXPECT_EQ(PullFromNow(3), (std::vector<int16_t>{2560, -2560, 2560, -2560, 0, 0}));
}

TEST_F(SoundClips, WaveWhoseDataFollowsAListChunkLoadsFromAWindowsStylePath) {
  // The LIST chunk between fmt and data must be passed over to find the samples.
  const std::vector<uint8_t> file = WaveFile(
      {FormatChunk(1, 11025, 16),
       {"LIST", {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 3, 0, 0, 0, 'o', 'r', 'b', 0}},
       DataChunk(Samples16(Ramp(50, 1)))});
  scratch_.MakeDirectory("SND");
  PutFile("SND/#SHOT.wav", file);
  // Backslashes and a different letter case must still find SND/#SHOT.wav.
  ASSERT_EQ(LoadSoundClip(5, scratch_.Path() + "snd\\#shot.WAV"), 1);
  const SoundClipShape shape = ShapeOfSoundClip(5);
  EXPECT_EQ(shape.channels, 1);
  EXPECT_EQ(shape.rate, 11025);
  EXPECT_EQ(shape.frames, 50);
}

TEST_F(SoundClips, NumberMinusOneGivesHandlesThatAddressTheClip) {
  const std::string file = PutFile("a.wav", MonoWave(44100, Ramp(10, 1)));
  const int first = LoadSoundClip(-1, file);
  const int second = LoadSoundClip(-1, file);
  // Each -1 load gets its own handle above 1024, even from the same file.
  EXPECT_GT(first, 1024);
  EXPECT_NE(first, second);
  EXPECT_EQ(SoundClipExists(first), 1);
  FreeSoundClip(first);
  EXPECT_EQ(SoundClipExists(first), 0);
  EXPECT_EQ(SoundClipExists(second), 1);
}

TEST_F(SoundClips, FreeingAPlayingClipSilencesItAndAllItsCopies) {
  LoadRamp(4, 1000);
  StartSoundClip(4, 1);
  StartSoundClip(4, 2);
  PullMixedSamples(10);
  // The looping instance and its copy both stop at once.
  FreeSoundClip(4);
  EXPECT_EQ(SoundClipExists(4), 0);
  EXPECT_EQ(StartSoundClip(4, 0), 0);
  for (int16_t sample : PullFromNow(100)) ASSERT_EQ(sample, 0);
}

TEST_F(SoundClips, AFailedLoadLeavesTheNumberEmpty) {
  LoadRamp(6, 10);
  StartSoundClip(6, 1);
  // The failed load into a number with a playing loop must leave that number empty and silent.
  EXPECT_EQ(LoadSoundClip(6, scratch_.Path() + "missing.wav"), 0);
  EXPECT_EQ(SoundClipExists(6), 0);
  for (int16_t sample : PullFromNow(20)) ASSERT_EQ(sample, 0);
}

TEST_F(SoundClips, UnreadableFilesLoadAsNothing) {
  const std::vector<uint8_t> badWave = WaveFile({FormatChunk(0, 44100, 16), DataChunk({1, 2})});
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"wave without channels", badWave},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadSoundClip(1, PutFile("bad.snd", c.bytes)), 0) << c.name;
    EXPECT_EQ(SoundClipExists(1), 0) << c.name;
  }
  // The scratch directory itself is not a regular file.
  EXPECT_EQ(LoadSoundClip(1, scratch_.Path()), 0) << "a directory";
}

TEST_F(SoundClips, MissingClipsDoNothing) {
  EXPECT_EQ(StartSoundClip(12, 0), 0);
  // Nothing is loaded under -1, so starting it fails.
  EXPECT_EQ(StartSoundClip(-1, 2), 0);
  EXPECT_EQ(SoundClipExists(12), 0);
  // Freeing an empty or negative number does nothing and must not fail.
  FreeSoundClip(12);
  FreeSoundClip(-7);
}

TEST_F(SoundClips, OggVorbisFileLoadsAndPlays) {
  VorbisEncoder encoder;
  if (!encoder.Available()) GTEST_SKIP() << "libvorbisenc.so.2 is not installed";
  const std::vector<uint8_t> ogg = encoder.Encode(2, 22050, SineFrames(2, 22050, 11025, 300));
  ASSERT_EQ(LoadSoundClip(9, PutFile("#ENEMY.ogg", ogg)), 1);
  const SoundClipShape shape = ShapeOfSoundClip(9);
  EXPECT_EQ(shape.channels, 2);
  EXPECT_EQ(shape.rate, 22050);
  EXPECT_EQ(shape.frames, 11025);
  StartSoundClip(9, 0);
  // 11025 frames at 22050 Hz last half a second, so sound fills the first half of this pull and
  // silence follows.
  const std::vector<int16_t> frames = PullMixedSamples(44100);
  EXPECT_GT(Loudness(frames, 0, 0.5), 5000);  // half a second at 44100 Hz
  EXPECT_EQ(Loudness(frames, 0.51, 1), 0);
}

TEST(SoundOutput, OpensAndClosesTheDevice) {
  InitSoundOutput();
  EXPECT_EQ(InitSoundOutput(), InitSoundOutput()) << "a second start changes nothing";
  CloseSoundOutput();
  CloseSoundOutput();
}

TEST_F(SoundClips, WithoutAnAudioDeviceClipsStillLoadAndPlay) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string previous = driver ? driver : "";
  // An unknown SDL driver makes the device fail to open, which InitSoundOutput reports as 0.
  SetVariable("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(InitSoundOutput(), 0);
  // The variable is put back, so later tests open the real device.
  if (driver) {
    SetVariable("SDL_AUDIODRIVER", previous.c_str());
  } else {
    UnsetVariable("SDL_AUDIODRIVER");
  }
  LoadRamp(5, 100);
  // Without a device, starting a clip once or as a copy still succeeds.
  EXPECT_EQ(StartSoundClip(5, 0), 1);
  EXPECT_EQ(StartSoundClip(5, 2), 1);
  CloseSoundOutput();
}

}  // namespace
