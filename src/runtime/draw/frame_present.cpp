#include "runtime/draw/frame_present.h"

#include <algorithm>

#include "runtime/draw/drawing2d.h"
#include "runtime/draw/quad_batch.h"
#include "runtime/screen/display.h"
#include "runtime/screen/event_pump.h"
#include "runtime/screen/framebuffer.h"

void FillBackBuffer(int colour) {
  // Quads recorded before the fill must not land on top of it.
  RasterizeRecordedQuads();
  Framebuffer& frame = BackBuffer();
  std::fill(frame.pixels.begin(), frame.pixels.end(), PixelFromColour(colour));
}

void PresentFrame(int mode) {
  // Frames are always paced; the vertical-blank bit only matters to the platform this
  // replaces, whose frames could otherwise run unpaced.
  (void)mode;
  PumpEvents();
  EndDrawing();
  ShowFrame();
}
