/*
 * Derives panel spacing from the readable font's line height, never under the 16-pixel design
 * cell, and scales design offsets by the same ratio.
 */
#include "present/panel_metrics.h"

#include <algorithm>

#include "runtime/draw/drawing2d.h"

namespace {
constexpr int kDesignCell = 16;
}

PanelMetrics SelectPanelFont() {
  SelectReadableFont();
  PanelMetrics metrics;
  metrics.line = std::max(TextLineHeight(), kDesignCell);
  metrics.row = metrics.line + std::max(2, metrics.line / 8);
  metrics.margin = metrics.row * 4 / 5;
  metrics.gap = metrics.row * 6 / 5;
  return metrics;
}

int ScaledDesignRow(int designY, const PanelMetrics& metrics) {
  // The product is taken in long long so it cannot overflow int.
  return static_cast<int>(static_cast<long long>(designY) * metrics.line / kDesignCell);
}
