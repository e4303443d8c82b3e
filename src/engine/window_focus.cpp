#include "engine/window_focus.h"

#include "config/player_settings.h"
#include "runtime/input/input_replay.h"
#include "runtime/input/actions.h"
#include "runtime/input/pointer.h"
#include "runtime/screen/display.h"
#include "state/engine_state.h"

void FollowWindowFocus() {
  // The editor goes on in the background: a level designer may watch it from another window.
  // A replay holds what the polls saw, not the window's focus: a recorded game goes on in
  // the background, so that playing it back goes the same way.
  const bool replayed = InputRecordingRunning() || InputPlaybackRunning();
  const bool holdInBackground = RunPlayerSettings().pauseOnFocusLoss.value_or(true) && !replayed;
  engine.sim.focusHold = engine.config.buildMode == 0 && holdInBackground && WindowFocusLost();
  if (ActionLetGo(GameAction::kPointerGrab)) TogglePointerGrab();
}
