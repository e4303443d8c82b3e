/*
 * Holds the run's window override in one function-local static that is built on first use and laid
 * over the engine's settings.
 */
#include "config/window_override.h"

#include "state/engine_state.h"

WindowOverride& RunWindowOverride() {
  static WindowOverride override;
  return override;
}

// The size applies only when the resulting mode is 1, whether the override set it or not.
void ApplyWindowOverride() {
  const WindowOverride& o = RunWindowOverride();
  if (o.windowMode >= 0) engine.config.windowMode = o.windowMode;
  if (engine.config.windowMode != 1) return;
  if (o.width > 0) engine.config.screenWidth = static_cast<float>(o.width);
  if (o.height > 0) engine.config.screenHeight = static_cast<float>(o.height);
}
