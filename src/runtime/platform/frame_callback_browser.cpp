#include "runtime/platform/frame_callback.h"

#include <emscripten.h>

void CallEachDisplayedFrame(void (*frame)()) {
  // 0: the browser's own frame rate; 1: unwinds the caller's stack instead of returning.
  emscripten_set_main_loop(frame, 0, 1);
  __builtin_unreachable();
}

void StopCallingFrames() { emscripten_cancel_main_loop(); }

double FrameClockMillis() { return emscripten_get_now(); }
