/*
 * Tests that ClearWorld frees level sound: clips in any slot, a loaded and started music module,
 * and a music handle that holds a sound clip. It also resets the music and motion flags. The
 * fixture builds on SoundTest and replaces engine with a fresh EngineState, with start values set,
 * before each test and again after it.
 */
#include <gtest/gtest.h>

#include "runtime/sound/protracker_song.h"
#include "runtime/sound/sound_fixture.h"
#include "runtime/sound/wave_bytes.h"
#include "state/engine_state.h"
#include "world/world_files.h"

namespace {

class ClearWorldSound : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    engine = EngineState{};
    SetStartValues();
  }
  void TearDown() override {
    SoundTest::TearDown();
    engine = EngineState{};
  }
};

TEST_F(ClearWorldSound, LevelSoundsAndMusicGoWithTheWorld) {
  const std::string wave = PutFile("shot.wav", MonoWave(44100, Ramp(10, 1)));
  const std::string song = PutFile("1.mod", ProTrackerSong(428));
  ASSERT_TRUE(LoadSoundClip(5, wave));
  // A second clip in slot 1024 as well as slot 5, so clearing must reach a high slot too.
  ASSERT_TRUE(LoadSoundClip(1024, wave));
  engine.sound.musicHandle = LoadMusicModule(-1, song);
  StartMusicModule(engine.sound.musicHandle);
  engine.sound.musicModuleLoaded = engine.sound.musicStarted = engine.sim.levelInMotion = true;

  ClearWorld();
  EXPECT_FALSE(SoundClipExists(5));
  EXPECT_FALSE(SoundClipExists(1024));
  EXPECT_FALSE(MusicModuleExists(engine.sound.musicHandle));
  EXPECT_EQ(engine.sound.musicHandle, 0);
  EXPECT_EQ(engine.sound.musicModuleLoaded, 0);
  EXPECT_EQ(engine.sound.musicStarted, 0);
  EXPECT_EQ(engine.sim.levelInMotion, 0);
}

TEST_F(ClearWorldSound, ClipMusicStopsWithTheWorld) {
  // Here musicHandle holds a sound clip, not a module, and ClearWorld must free that clip as well.
  engine.sound.musicHandle = LoadSoundClip(-1, PutFile("2.wav", MonoWave(44100, Ramp(4000, 3))));
  ASSERT_TRUE(SoundClipExists(engine.sound.musicHandle));
  int handle = engine.sound.musicHandle;
  ClearWorld();
  EXPECT_FALSE(SoundClipExists(handle));
}

}  // namespace
