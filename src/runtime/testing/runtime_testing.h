#pragma once
// Hooks that tests need from the runtime: inject input, read the framebuffer, seed the
// random generator, pull mixed samples. Each family keeps its part in its own header.
#include "runtime/testing/base_testing.h"
#include "runtime/testing/input_testing.h"
#include "runtime/testing/screen_testing.h"
#include "runtime/testing/sound_testing.h"
