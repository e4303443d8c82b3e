/*
 * Shows the request for missing game data and waits for the player's answer. AskToRetryGameData
 * chooses: without a window it prints the request to standard error and quits, otherwise
 * WaitForDataRequestAnswer calls DataRequestFrame until it returns something other than kNone.
 * Each frame clears the back buffer, draws the four lines, presents and polls the keys once.
 */
#include "world/data_request_screen.h"

#include <cstdio>

#include "runtime/draw/frame_present.h"
#include "runtime/platform/end_signals.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/services.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/input/actions.h"
#include "runtime/input/keyboard.h"
#include "runtime/screen/display.h"
#include "state/engine_state.h"

namespace {

constexpr int kTransparentText = 1;
constexpr int kLineStep = 16;

constexpr const char* kRequestLines[] = {
    "ZORA engine - orBix",
    "T.A.V.I. IO REQUEST:",
    "NO GAMEDATA OR UNKNOWN DATA",
    "PRESS [L] TO TRY AGAIN    OR    PRESS [ESC] TO QUIT",
};

}  // namespace

void DrawDataRequestScreen() {
  BeginDrawing(BackBufferDrawTarget());
  SetDrawingFlags(kTransparentText);
  const int yellow = PackColour(255, 255, 0);
  const int x = engine.screen.screenPixelWidth / 4;
  // The lines start at half the screen height and are 16 pixels apart: at a height of 480 they sit
  // at 240, 256, 272 and 288.
  int y = engine.screen.screenPixelHeight / 2;
  for (const char* line : kRequestLines) {
    DrawTextAt(x, y, line, yellow, 0);
    y += kLineStep;
  }
  EndDrawing();
}

void ReportDataRequestWithoutWindow() {
  // Only the second and third lines are printed. The engine line and the key prompt are left out.
  std::fprintf(stderr, "%s %s\n(the tile graphics list %s cannot be opened)\n", kRequestLines[1],
               kRequestLines[2], ResolvePath(engine.config.tileFile).c_str());
}

bool AskToRetryGameData() {
  if (!DisplayShownInWindow()) {
    ReportDataRequestWithoutWindow();
    return false;
  }
  return WaitForDataRequestAnswer();
}

DataRequestAnswer DataRequestFrame() {
  FillBackBuffer(0);
  DrawDataRequestScreen();
  PresentFrame(1);
  PollKeys();
  // Quit is tested before retry, so a frame that sees both quits. Quit reacts while the key is
  // held, and retry only once L is let go.
  if (ActionKeyHeld(GameAction::kQuit) || DisplayCloseRequested() || EndSignalled())
    return DataRequestAnswer::kQuit;
  if (ActionKeyLetGo(GameAction::kRetryData)) return DataRequestAnswer::kRetry;
  return DataRequestAnswer::kNone;
}

bool WaitForDataRequestAnswer() {
  for (;;) {
    const DataRequestAnswer answer = DataRequestFrame();
    if (answer != DataRequestAnswer::kNone) return answer == DataRequestAnswer::kRetry;
  }
}
