// The outcome of the editor's saves and loads, over the world for a few seconds.
#include <algorithm>

#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "runtime/base/nearest.h"
#include "runtime/base/services.h"
#include "runtime/draw/drawing2d.h"
#include "state/engine_state.h"
#include "world/editor_notice.h"

namespace {

constexpr int kTop = 72;       // under the palette strip and its pick row
constexpr int kRowStep = 22;   // the default font's 16-pixel cell and a margin
constexpr int kMargin = 6;

int FailedBackground() { return PackColour(170, 0, 0); }

}  // namespace

void DrawEditorNotice() {
  const std::vector<NoticeLine> lines = EditorNoticeLines();
  if (lines.empty() || !BeginDrawing(BackBufferDrawTarget())) return;
  SetDrawingFlags(0);
  const int screenWidth = Nearest(engine.screenWidth);
  int y = kTop;
  for (const NoticeLine& line : lines) {
    const bool failed = line.kind == NoticeKind::kFailed;
    const int background = failed ? FailedBackground() : OverlayDarkBlue();
    const int width = TextWidth(line.text);
    // Centred; a line wider than the screen starts at its left edge.
    const int x = std::max(kMargin, (screenWidth - width) / 2);
    FillBox(x - kMargin, y - 3, width + 2 * kMargin, kRowStep, background);
    DrawTextAt(x, y, line.text, failed ? OverlayWhite() : OverlayYellow(), background);
    y += kRowStep;
  }
  EndDrawing();
}
