#include "config/window_override.h"

#include "state/engine_state.h"

WindowOverride& RunWindowOverride() {
  static WindowOverride override;
  return override;
}

void ApplyWindowOverride() {
  const WindowOverride& o = RunWindowOverride();
  if (o.windowMode >= 0) engine.windowMode = o.windowMode;
  if (engine.windowMode != 1) return;
  if (o.width > 0) engine.screenWidth = static_cast<float>(o.width);
  if (o.height > 0) engine.screenHeight = static_cast<float>(o.height);
}
