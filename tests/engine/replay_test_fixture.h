#pragma once
// The shipped game data, unchanged, in a scratch directory that the test runs in, for
// recording and playing back replays through the real start-up and main loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/window_override.h"
#include "runtime/base/scratch_directory.h"
#include "runtime/input/replay_format.h"
#include "runtime/screen/display.h"
#include "runtime/screen/windows.h"
#include "runtime/testing/base_testing.h"
#include "runtime/testing/input_testing.h"
#include "runtime/testing/screen_testing.h"
#include "sim/media_calls.h"

#ifndef ORBIX_DEMO_DIR
#error "ORBIX_DEMO_DIR names the shipped game data"
#endif

class ReplayGameTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both folders without their "/" at the end: MinGW's library copies nothing then.
    std::filesystem::copy(std::filesystem::path(ORBIX_DEMO_DIR).parent_path(),
                          std::filesystem::path(scratch_.Path()).parent_path(),
                          std::filesystem::copy_options::recursive);
    ResetInputForTests();
  }
  void TearDown() override {
    RunWindowOverride() = WindowOverride{};
    PaceFramesForTests(true);
    simMedia = RuntimeMediaCalls();
    CloseAllWindows();
    CloseDisplay();
    ResetInputForTests();
  }

  // A replay of the shipped game from tests/replays/.
  static Replay Shipped(const std::string& name) {
    Replay replay;
    std::string error;
    EXPECT_TRUE(
        ReadReplayFile(std::string(ORBIX_DEMO_DIR) + "../tests/replays/" + name, replay, error))
        << error;
    return replay;
  }

  ScratchDirectory scratch_;
  WorkingDirectoryChange inside_{scratch_.Path()};
};
