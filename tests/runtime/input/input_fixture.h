#pragma once
#include <gtest/gtest.h>

#include "runtime/input/keyboard.h"
#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/testing/input_testing.h"

// Every input test starts from uninitialised devices and an off-screen screen of 640 x 480.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInputForTests();
    Framebuffer& screen = BackBuffer();
    screen.width = 640;
    screen.height = 480;
    screen.pixels.assign(640 * 480, 0);
  }
  void TearDown() override { ResetInputForTests(); }

  static void Press(int code) { InjectKey(code, true); }
  static void Release(int code) { InjectKey(code, false); }
};
