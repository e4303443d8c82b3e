/*
 * Tests how level sound effects and music load from files written into a scratch snd directory.
 * Each test starts from a fresh engine whose sound path points at that directory, with .wav for
 * effects and .mod for music unless the test changes the codec. PutSound writes raw bytes under
 * snd/, and PutSong writes a ProTracker song there. The checks read engine.sound fields and the
 * mixer's output to see which file was loaded, how loud it plays, and whether a missing file is
 * retried.
 */
#include "present/level_sound.h"

#include "runtime/sound/protracker_song.h"
#include "runtime/sound/sound_fixture.h"
#include "runtime/sound/wave_bytes.h"
#include "state/engine_state.h"

namespace {

class LevelSound : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    engine = EngineState{};
    scratch_.MakeDirectory("snd");
    // The path ends in a backslash while PutSound writes under snd/; the loader has to find the
    // files through that separator.
    engine.config.sndPath = scratch_.Path() + "snd\\";
    engine.config.soundCodec = ".wav";
    engine.config.musicCodec = ".mod";
  }
  void TearDown() override {
    SoundTest::TearDown();
    engine = EngineState{};
  }
  void PutSound(const std::string& name, const std::vector<uint8_t>& bytes) {
    PutFile("snd/" + name, bytes);
  }
  void PutSong(const std::string& name) { PutSound(name, ProTrackerSong(428)); }
};

TEST_F(LevelSound, EffectsLoadUnderTheirFixedNumbers) {
  PutSound("#SHOT.wav", MonoWave(44100, Ramp(10, 1)));
  PutSound("#EXPLOSION.wav", MonoWave(44100, Ramp(20, 1)));
  PutSound("#ENEMY.wav", MonoWave(44100, Ramp(30, 1)));
  LoadEffects();
  // Each ramp has its own length, so the frame count shows which file landed under which number:
  // shot 10 under 5, explosion 20 under 12, enemy 30 under 9.
  EXPECT_EQ(ShapeOfSoundClip(5).frames, 10);
  EXPECT_EQ(ShapeOfSoundClip(12).frames, 20);
  EXPECT_EQ(ShapeOfSoundClip(9).frames, 30);
}

TEST_F(LevelSound, AMissingEffectLeavesItsNumberEmpty) {
  PutSound("#SHOT.wav", MonoWave(44100, Ramp(10, 1)));
  PutSound("#ENEMY.wav", MonoWave(44100, Ramp(30, 1)));
  LoadEffects();
  std::filesystem::remove(scratch_.Path() + "snd/#ENEMY.wav");
  // The second load runs after the enemy file is gone, so number 9 must come back empty instead of
  // keeping the first load's clip.
  LoadEffects();
  EXPECT_EQ(SoundClipExists(5), 1);
  EXPECT_EQ(SoundClipExists(12), 0);
  EXPECT_EQ(SoundClipExists(9), 0) << "the earlier clip is not kept";
}

TEST_F(LevelSound, TheLevelModulePlaysAtFullVolume) {
  engine.flow.currentLevel = 3;
  PutSong("3.mod");
  // -100.mod is the fallback; with 3.mod present it must not be used, and the level module plays
  // at volume 64.
  PutSong("-100.mod");
  LoadLevelMusic();
  EXPECT_EQ(engine.sound.musicModuleLoaded, 1);
  EXPECT_EQ(engine.sound.musicStarted, 1);
  EXPECT_EQ(MusicModuleExists(engine.sound.musicHandle), 1);
  EXPECT_EQ(PlayingModuleVolume(engine.sound.musicHandle), 64);
  EXPECT_GT(Loudness(PullMixedSamples(2000), 0.01, 0.04), 1000);
}

TEST_F(LevelSound, LevelZeroLooksForModuleZero) {
  PutSong("0.mod");
  LoadLevelMusic();
  EXPECT_EQ(engine.sound.musicModuleLoaded, 1);
  EXPECT_EQ(PlayingModuleVolume(engine.sound.musicHandle), 64);
}

TEST_F(LevelSound, WithoutTheLevelModuleTheFallbackPlaysSilently) {
  engine.flow.currentLevel = 4;
  PutSong("-100.mod");
  LoadLevelMusic();
  EXPECT_EQ(engine.sound.musicModuleLoaded, 1);
  EXPECT_EQ(engine.sound.musicVolume, 0);
  EXPECT_EQ(PlayingModuleVolume(engine.sound.musicHandle), 0);
  for (int16_t sample : PullMixedSamples(2000)) ASSERT_EQ(sample, 0);
}

TEST_F(LevelSound, WithoutAnyModuleTheLevelIsSilentAndTheLoadStepIsDone) {
  engine.flow.currentLevel = 4;
  LoadLevelMusic();
  EXPECT_EQ(engine.sound.musicHandle, 0);
  EXPECT_EQ(engine.sound.musicModuleLoaded, 1) << "no retry at every update";
  EXPECT_EQ(engine.sound.musicStarted, 1);
}

TEST_F(LevelSound, ANewLevelsModuleStopsThePreviousOne) {
  engine.flow.currentLevel = 1;
  PutSong("1.mod");
  PutSong("2.mod");
  LoadLevelMusic();
  const int first = engine.sound.musicHandle;
  engine.flow.currentLevel = 2;
  LoadLevelMusic();
  // A volume of -1 means the first module no longer plays, though it stays loaded.
  EXPECT_EQ(PlayingModuleVolume(first), -1);
  EXPECT_EQ(MusicModuleExists(first), 1) << "it stays loaded";
  EXPECT_EQ(PlayingModuleVolume(engine.sound.musicHandle), 64);
}

TEST_F(LevelSound, MusicCodecMatchesOnlyAsWrittenInSmallLetters) {
  PutSong("0.mod");
  PutSong("0.MOD");
  // Both 0.mod and 0.MOD exist, yet none of these codecs matches either file; each attempt still
  // marks the level's load step as done.
  for (const char* codec : {".MOD", ".Ogg", "", "mod"}) {
    engine.config.musicCodec = codec;
    LoadLevelMusic();
    EXPECT_EQ(engine.sound.musicHandle, 0) << codec;
    EXPECT_EQ(engine.sound.musicModuleLoaded, 1) << codec << ": tried once for the level";
  }
}

TEST_F(LevelSound, ClipMusicLoadsOnceAndLoops) {
  for (const char* codec : {".wav", ".ogg"}) {
    SCOPED_TRACE(codec);
    engine = EngineState{};
    engine.config.sndPath = scratch_.Path() + "snd\\";
    engine.config.musicCodec = codec;
    engine.flow.currentLevel = 1;
    PutSound(std::string("1") + codec, MonoWave(44100, Ramp(100, 10)));  // a WAV, whatever the name
    LoadLevelMusic();
    EXPECT_EQ(SoundClipExists(engine.sound.musicHandle), 1);
    EXPECT_EQ(engine.sound.musicModuleLoaded, 1) << "the load step does not run again this level";
    EXPECT_EQ(engine.sound.musicStarted, 1);
    const std::vector<int> left = LeftChannel(PullFromNow(250));
    // Ramp(100, 10) gives 100 frames stepping by 10, so frame 50 reads 500; frame 150 reads 500
    // again only because the clip wraps back at frame 100.
    EXPECT_EQ(left[50], 500);
    EXPECT_EQ(left[150], 500) << "it loops";
    CloseSoundOutput();
  }
}

TEST_F(LevelSound, ClipMusicOfTheNextLevelReplacesThePrevious) {
  engine.config.musicCodec = ".wav";
  engine.flow.currentLevel = 1;
  PutSound("1.wav", MonoWave(44100, std::vector<int16_t>(100, 1000)));
  PutSound("2.wav", MonoWave(44100, std::vector<int16_t>(100, 7)));
  LoadLevelMusic();
  const int first = engine.sound.musicHandle;
  engine.flow.currentLevel = 2;
  LoadLevelMusic();
  // Level 1's clip is freed, and 300 frames of the constant 7 show that only level 2's 100 frames,
  // looped three times, reach the output.
  EXPECT_EQ(SoundClipExists(first), 0);
  EXPECT_EQ(LeftChannel(PullFromNow(300)), std::vector<int>(300, 7));
}

TEST_F(LevelSound, MissingClipMusicIsSilentAndNotRetried) {
  engine.config.musicCodec = ".ogg";
  LoadLevelMusic();
  EXPECT_EQ(engine.sound.musicHandle, 0);
  EXPECT_EQ(engine.sound.musicModuleLoaded, 1);
}

TEST_F(LevelSound, StartLevelMusicRestartsWhatIsLoaded) {
  engine.config.musicCodec = ".wav";
  PutSound("0.wav", MonoWave(44100, Ramp(100, 10)));
  LoadLevelMusic();
  PullMixedSamples(30);
  // After 30 frames have played, a restart has to return to the ramp's first frame, which is 0.
  StartLevelMusic();
  EXPECT_EQ(LeftChannel(PullFromNow(1))[0], 0);

  // With a fresh engine no music is loaded, so the start step does nothing and musicStarted stays
  // 0.
  engine = EngineState{};
  StartLevelMusic();
  EXPECT_EQ(engine.sound.musicStarted, 0) << "nothing to start";
}

}  // namespace
