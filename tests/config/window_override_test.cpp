/*
 * Checks how the command-line window override combines with a settings file. Each case sets the
 * shared override and re-reads the same file, then checks the engine's mode and size; the file's
 * bytes must stay unchanged.
 */
#include "config/window_override.h"

#include <gtest/gtest.h>

#include "config/app_config.h"
#include "config/config_files.h"
#include "state/engine_state.h"

namespace {

class WindowOverrideTest : public testing::Test {
 protected:
  void SetUp() override {
    engine = EngineState{};
    SetStartValues();
    settings_ = PutFile(scratch_, "app.txt",
                        KeyedText({{"WINDOWMODE", "1"},
                                   {"WIDTH", "1280"},
                                   {"HEIGHT", "800"},
                                   {"APPINIFILE", "paths.txt"}}));
  }
  // The override outlives the fixture, so it is reset here or the next test would start with the
  // last case's values.
  void TearDown() override { RunWindowOverride() = WindowOverride{}; }
  ScratchDirectory scratch_;
  std::string settings_;
};

TEST_F(WindowOverrideTest, TheCommandLineWinsOverTheFileWhichStaysAsItIs) {
  struct Case {
    WindowOverride override;
    int windowMode;
    float width, height;
  };
  // The rows say that a mode of -1 and a size of 0 keep the file's values, and that a size is
  // applied only when the resulting mode is 1.
  const Case cases[] = {
      {{}, 1, 1280, 800},
      {{0, 0, 0}, 0, 1280, 800},
      {{1, 0, 0}, 1, 1280, 800},
      {{1, 1024, 640}, 1, 1024, 640},
      {{-1, 1024, 0}, 1, 1024, 800},  // a size of the player's alone, for the window
      {{0, 1024, 640}, 0, 1280, 800},
  };
  const std::string before = scratch_.Take("app.txt");
  for (const Case& c : cases) {
    RunWindowOverride() = c.override;
    ReadAppSettings(settings_);
    EXPECT_EQ(engine.config.windowMode, c.windowMode);
    EXPECT_EQ(engine.config.screenWidth, c.width);
    EXPECT_EQ(engine.config.screenHeight, c.height);
    EXPECT_EQ(engine.config.appPathsFile, "paths.txt");
  }
  EXPECT_EQ(scratch_.Take("app.txt"), before);
}

}  // namespace
