#include "world/game_keys.h"

#include "runtime/draw/quads.h"
#include "runtime/input/actions.h"
#include "runtime/input/pad.h"
#include "state/engine_state.h"
#include "state/world_hold.h"

void ToggleSimulation() { engine.simulationRunning = 1 - engine.simulationRunning; }

namespace {

// The pad is read by the player's update, which a held world does not run: its pause and
// title buttons are read here then, or a paused game could not be resumed from the pad.
void ReadPadCommandsWhileHeld() {
  if (!WorldHeld() || !(ActionOnPad(Action::kPause) || ActionOnPad(Action::kTitle))) return;
  PollPad();
}

}  // namespace

void GameKeys() {
  if (ActionKeyHeld(Action::kSteerRight)) engine.playerMoveX = 1;
  if (ActionKeyHeld(Action::kSteerLeft)) engine.playerMoveX = -1;
  if (ActionKeyHeld(Action::kSteerUp)) engine.playerMoveY = -1;
  if (ActionKeyHeld(Action::kSteerDown)) engine.playerMoveY = 1;
  const bool fireLetGo = ActionKeyLetGo(Action::kFire);
  const bool startLetGo = ActionKeyLetGo(Action::kStart);
  // Autofire: held fire (key, button or pad) shoots at once and then at a steady rate.
  if (ControlsInForce().autofire)
    engine.keyFireState = ActionRepeatDue(Action::kFire, kAutofirePasses) ? 1 : 0;
  else
    engine.keyFireState = fireLetGo ? 1 : 0;
  if (startLetGo && engine.currentLevel == 0) engine.currentLevel = 1;
  if (ActionKeyHeld(Action::kSmoothScaling)) {
    engine.quadFiltering = 1 - engine.quadFiltering;
    SetQuadFiltering(engine.quadFiltering);
  }
  ReadPadCommandsWhileHeld();
  if (ActionLetGo(Action::kTitle) && engine.currentLevel != 0) engine.currentLevel = 0;
}
