/*
 * Tests how the window and sound settings of a run are put together from the player's settings
 * file and the command line, with a value given on the command line taking the place of the
 * file's. ScreenOverride is checked as a merge over a table of cases. ApplyRunSettings is checked
 * end to end: it reads orbix/orbix.conf under the folder named by kSettingsHomeVariable and leaves
 * its results in process-wide state, which the test puts back afterwards.
 */
#include "app/run_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "runtime/base/scratch_directory.h"
#include "runtime/input/pointer.h"
#include "runtime/sound/output_volume.h"
#include "support/test_system.h"

namespace {

TEST(RunSettingsTest, TheCommandLineWinsOverTheSettingsForModeAndSize) {
  struct Case {
    std::optional<bool> fullscreen;
    int width, height;
    WindowOverride commandLine;
    WindowOverride expected;
  };
  // A windowMode of -1 means neither side chose: fullscreen true gives 0 and false gives 1. A size
  // of 0 on the command line keeps the settings' size, so {true, 1024, 640} with {1, 0, 0} gives a
  // window of 1024 x 640.
  const Case cases[] = {
      {std::nullopt, 0, 0, {}, {-1, 0, 0}},
      {true, 0, 0, {}, {0, 0, 0}},
      {false, 1024, 640, {}, {1, 1024, 640}},
      {std::nullopt, 1024, 640, {}, {-1, 1024, 640}},
      {true, 1024, 640, {1, 0, 0}, {1, 1024, 640}},
      {false, 1024, 640, {0, 0, 0}, {0, 1024, 640}},
      {false, 1024, 640, {1, 800, 500}, {1, 800, 500}},
  };
  for (const Case& c : cases) {
    PlayerSettings settings;
    settings.fullscreen = c.fullscreen;
    settings.windowWidth = c.width;
    settings.windowHeight = c.height;
    const WindowOverride o = ScreenOverride(settings, c.commandLine);
    EXPECT_EQ(o.windowMode, c.expected.windowMode);
    EXPECT_EQ(o.width, c.expected.width);
    EXPECT_EQ(o.height, c.expected.height);
  }
}

TEST(RunSettingsTest, VolumesComeFromTheFileUnlessTheCommandLineGivesThem) {
  ScratchDirectory config;
  const std::string saved = std::getenv(kSettingsHomeVariable) ? std::getenv(kSettingsHomeVariable)
                                                               : "";
  SetVariable(kSettingsHomeVariable, config.Path().c_str());
  config.Put("orbix/orbix.conf",
             "music_volume = 20\neffects_volume = 40\nmute = true\nfullscreen = no\n"
             "grab_pointer = false\n");
  CommandLine line;
  // 80 takes the place of the file's 40, while the music keeps the file's 20, so the gains come
  // out as 0.8 and 0.2.
  line.effectsVolume = 80;
  std::ostringstream report;
  ApplyRunSettings(line, report);
  EXPECT_EQ(report.str(), "");
  EXPECT_TRUE(OutputMuted());
  SetOutputMuted(false);
  EXPECT_FLOAT_EQ(MusicGain(), 0.2f);
  EXPECT_FLOAT_EQ(EffectsGain(), 0.8f);
  EXPECT_EQ(RunWindowOverride().windowMode, 1);
  EXPECT_TRUE(RunPlayerSettings().mute);
  EXPECT_EQ(PointerGrabbedInWindow(), 0) << "the pointer is left free in a window";
  SetPointerGrabInWindow(true);

  // Muting, the volumes, the pointer grab, the run's override and its settings belong to the whole
  // process, so each is put back here for the tests that follow.
  RunWindowOverride() = WindowOverride{};
  RunPlayerSettings() = PlayerSettings{};
  SetOutputMusicVolume(kFullOutputVolume);
  SetOutputEffectsVolume(kFullOutputVolume);
  SetVariable(kSettingsHomeVariable, saved.c_str());
}

}  // namespace
