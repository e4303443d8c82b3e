// The outcome of the editor's saves and loads, over the world for a few seconds.
#include <algorithm>

#include "present/overlay_colours.h"
#include "present/overlays.h"
#include "present/panel_metrics.h"
#include "runtime/base/nearest.h"
#include "runtime/base/services.h"
#include "runtime/draw/drawing2d.h"
#include "state/engine_state.h"
#include "world/editor_notice.h"

namespace {

constexpr int kTop = 72;  // under the palette strip and its pick row

int FailedBackground() { return PackColour(170, 0, 0); }

}  // namespace

void DrawEditorNotice() {
  const std::vector<NoticeLine> lines = EditorNoticeLines();
  if (lines.empty() || !BeginDrawing(BackBufferDrawTarget())) return;
  SetDrawingFlags(0);
  const PanelMetrics m = SelectPanelFont();
  const int rowStep = m.line + m.line / 3;
  const int margin = m.margin / 2;
  const int screenWidth = Nearest(engine.config.screenWidth);
  int y = kTop;
  for (const NoticeLine& line : lines) {
    const bool failed = line.kind == NoticeKind::kFailed;
    const int background = failed ? FailedBackground() : OverlayDarkBlue();
    const int width = TextWidth(line.text);
    // Centred; a line wider than the screen starts at its left edge.
    const int x = std::max(margin, (screenWidth - width) / 2);
    FillBox(x - margin, y - (rowStep - m.line) / 2, width + 2 * margin, rowStep, background);
    DrawTextAt(x, y, line.text, failed ? OverlayWhite() : OverlayYellow(), background);
    y += rowStep;
  }
  EndDrawing();
}
