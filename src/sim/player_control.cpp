#include <cstdint>

#include "runtime/base/nearest.h"
#include "runtime/input/actions.h"
#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"
#include "sim/behaviours.h"
#include "sim/object_access.h"
#include "state/level_numbers.h"
#include "state/wrap_arithmetic.h"
#include "state/engine_state.h"
#include "world/movement_modes.h"

namespace {

// Drops each part of a step (a request or a carry) that would take the player past an edge
// of the screen or of the play area. The tests use the unit direction, not the scaled step.
void DropStepsPastEdges(const WorldObject& p, int& dx, int& dy) {
  const int64_t x = p.x, y = p.y;
  if (x + dx <= 0 && dx < 0) dx = 0;
  if (static_cast<double>(x) + p.width + dx > engine.config.screenWidth && dx > 0) dx = 0;
  if (y + dy <= Nearest(engine.world.playAreaTop) && dy < 0) dy = 0;
  if (static_cast<double>(y) + p.height + dy > engine.world.playAreaBottom && dy > 0) dy = 0;
}

void StepX(WorldObject& p, int dx) {
  p.x = Nearest(p.x + static_cast<double>(dx) * p.velo * engine.sim.playerFreeH);
}

void StepY(WorldObject& p, int dy) {
  p.y = Nearest(p.y + static_cast<double>(dy) * p.velo * engine.sim.playerFreeV);
}

// The movement modes: which axes a request may step, and in which directions.
void StepByMode(WorldObject& p, int mode, int dx, int dy) {
  switch (mode) {
    case movement_mode::kAnyDirection:
      StepX(p, dx);
      StepY(p, dy);
      break;
    case movement_mode::kUpOnly:
      if (dy < 0) StepY(p, dy);
      break;
    case movement_mode::kDownOnly:
      if (dy > 0) StepY(p, dy);
      break;
    case movement_mode::kLeftOnly:
      if (dx < 0) StepX(p, dx);
      break;
    case movement_mode::kRightOnly:
      if (dx > 0) StepX(p, dx);
      break;
    case movement_mode::kLeftAndRight: StepX(p, dx); break;
    case movement_mode::kUpAndDown: StepY(p, dy); break;
    default: break;
  }
}

// A transport object the player touched carries it one step in the recorded direction,
// whatever its movement mode, but not into an obstacle it is blocked by nor off the screen.
void CarryByTransport(WorldObject& p) {
  int dx = engine.sim.transportDirH, dy = engine.sim.transportDirV;
  DropStepsPastEdges(p, dx, dy);
  if (dx != 0) StepX(p, dx);
  if (dy != 0) StepY(p, dy);
}

}  // namespace

void ApplyPlayerGravity() {
  if (const WorldObject* p = PlayerOrNull()) engine.sim.playerMoveY = p->gravity;
}

void MovePlayer() {
  WorldObject* p = PlayerOrNull();
  if (p != nullptr) {
    DropStepsPastEdges(*p, engine.sim.playerMoveX, engine.sim.playerMoveY);
    StepByMode(*p, Nearest(p->playerMove), engine.sim.playerMoveX, engine.sim.playerMoveY);
    CarryByTransport(*p);
  }
  engine.sim.playerMoveX = 0;
  engine.sim.playerMoveY = 0;
  engine.sim.transportDirH = 0;
  engine.sim.transportDirV = 0;
}

void ReadPad() {
  // A pad may be plugged in or pulled out at any time: the poll says whether one is there.
  engine.input.padAvailable = PollPad();
  if (engine.input.padAvailable == 0) return;
  engine.sim.playerMoveX = PadDirectionX();
  engine.sim.playerMoveY = PadDirectionY();
  // With autofire the fire buttons shoot through the held fire of the game keys.
  const bool fire = !ControlsInForce().autofire && ActionPadHeld(GameAction::kFire);
  const bool start = ActionPadHeld(GameAction::kStart);
  engine.sim.padButtonState = static_cast<int8_t>(start ? 0x80 : 0);
  if (fire && engine.sim.padFireState == 0) engine.sim.padFireState = 1;
  if (start && engine.flow.currentLevel == level_number::kTitle && engine.sim.padFireState == 0) {
    engine.flow.currentLevel = level_number::kFirst;
    engine.sim.padFireState = 1;
    SpendPadPress(GameAction::kStart);  // the press that starts the game does not pause it too
  }
  if (!fire && !start) engine.sim.padFireState = 0;
}

void FollowEmuPointer() {
  const int moveX = PointerMoveX();
  if (moveX > 0) engine.sim.playerMoveX = 1;
  if (moveX < 0) engine.sim.playerMoveX = -1;
  const int moveY = PointerMoveY();
  if (moveY > 0) engine.sim.playerMoveY = 1;
  if (moveY < 0) engine.sim.playerMoveY = -1;
}

void FollowHwPointer() {
  if (const WorldObject* p = PlayerOrNull()) {
    WorldObject& o = engine.objects[engine.sim.currentObject];
    const int mode = Nearest(p->playerMove);
    const bool copiesX = mode == movement_mode::kAnyDirection || mode == movement_mode::kLeftOnly ||
                         mode == movement_mode::kRightOnly || mode == movement_mode::kLeftAndRight;
    const bool copiesY = mode == movement_mode::kAnyDirection || mode == movement_mode::kUpOnly ||
                         mode == movement_mode::kDownOnly || mode == movement_mode::kUpAndDown;
    if (copiesX) o.x = engine.input.mouseX;
    if (copiesY) o.y = engine.input.mouseY;
  }
  FollowEmuPointer();
}

void AddGravity() {
  engine.sim.playerMoveY = WrapAdd(engine.sim.playerMoveY,
                                   engine.objects[engine.sim.currentObject].gravity);
}

void ApplyScroll() {
  WorldObject& o = engine.objects[engine.sim.currentObject];
  if (engine.sim.currentObject != engine.sim.playerObject) {
    o.x = Nearest(o.x + static_cast<double>(o.scrollH));
    o.y = Nearest(o.y + static_cast<double>(o.scrollV));
    return;
  }
  if (o.scrollH != 0 && engine.sim.playerMoveX == 0) engine.sim.playerMoveX = Nearest(o.scrollH);
  if (o.scrollV != 0 && engine.sim.playerMoveY == 0) engine.sim.playerMoveY = Nearest(o.scrollV);
}
