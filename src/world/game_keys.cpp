#include "world/game_keys.h"

#include "runtime/draw/quads.h"
#include "runtime/input/actions.h"
#include "runtime/input/pad.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"
#include "state/world_hold.h"

void ToggleSimulation() { engine.sim.simulationRunning = !engine.sim.simulationRunning; }

namespace {

// The pad is read by the player's update, which a held world does not run: its pause and
// title buttons are read here then, or a paused game could not be resumed from the pad.
void ReadPadCommandsWhileHeld() {
  if (!WorldHeld() || !(ActionOnPad(GameAction::kPause) || ActionOnPad(GameAction::kTitle))) return;
  PollPad();
}

}  // namespace

void GameKeys() {
  if (ActionKeyHeld(GameAction::kSteerRight)) engine.sim.playerMoveX = 1;
  if (ActionKeyHeld(GameAction::kSteerLeft)) engine.sim.playerMoveX = -1;
  if (ActionKeyHeld(GameAction::kSteerUp)) engine.sim.playerMoveY = -1;
  if (ActionKeyHeld(GameAction::kSteerDown)) engine.sim.playerMoveY = 1;
  const bool fireLetGo = ActionKeyLetGo(GameAction::kFire);
  const bool startLetGo = ActionKeyLetGo(GameAction::kStart);
  // Autofire: held fire (key, button or pad) shoots at once and then at a steady rate.
  if (ControlsInForce().autofire)
    engine.sim.keyFireState = ActionRepeatDue(GameAction::kFire, kAutofirePasses) ? 1 : 0;
  else engine.sim.keyFireState = fireLetGo ? 1 : 0;
  if (startLetGo && engine.flow.currentLevel == level_number::kTitle)
    engine.flow.currentLevel = level_number::kFirst;
  // Once per tap: a held key would flip it in every pass for as long as it is down.
  if (ActionKeyLetGo(GameAction::kSmoothScaling)) {
    engine.editor.quadFiltering = !engine.editor.quadFiltering;
    SetQuadFiltering(engine.editor.quadFiltering);
  }
  ReadPadCommandsWhileHeld();
  if (ActionLetGo(GameAction::kTitle) && engine.flow.currentLevel != level_number::kTitle)
    engine.flow.currentLevel = level_number::kTitle;
}
