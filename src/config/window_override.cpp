#include "config/window_override.h"

#include "state/engine_state.h"

WindowOverride& RunWindowOverride() {
  static WindowOverride override;
  return override;
}

void ApplyWindowOverride() {
  const WindowOverride& o = RunWindowOverride();
  if (o.windowMode < 0) return;
  engine.windowMode = o.windowMode;
  if (o.windowMode == 1 && o.width > 0 && o.height > 0) {
    engine.screenWidth = static_cast<float>(o.width);
    engine.screenHeight = static_cast<float>(o.height);
  }
}
