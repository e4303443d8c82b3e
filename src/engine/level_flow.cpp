#include "engine/level_flow.h"

#include <algorithm>

#include "engine/level_rules.h"
#include "engine/maker_notes.h"
#include "runtime/base/text.h"
#include "state/maker_problems.h"
#include "state/engine_state.h"
#include "world/editor_recovery.h"
#include "world/object_ids.h"

bool IsFixedKind(int id) {
  switch (id) {
    case object_id::kPlayerShot:
    case object_id::kDebris:
    case object_id::kExplosion:
    case object_id::kGameOverBanner:
    case object_id::kBolt:
    case object_id::kFlak:
    case object_id::kBomb:
    case object_id::kBonus: return true;
    default: return false;
  }
}

std::string LevelFileName(int level) {
  return engine.config.gameBasePath + IntToText(level) + engine.config.levelFileExtension;
}

void LoadLevelIfChanged() {
  if (engine.flow.loadedLevel == engine.flow.currentLevel) return;
  // Unsaved editor work (edited, then played) goes to the recovery file first.
  KeepEditorWorkBeforeLevelChange(LevelFileName(engine.flow.currentLevel));
  engine.flow.loadedLevel = engine.flow.currentLevel;
  engine.paths.levelFilePath = LevelFileName(engine.flow.currentLevel);
  MakerProblems().ForgetFile(engine.paths.levelFilePath);
  LoadLevelAndJudge(engine.paths.levelFilePath, engine.flow.currentLevel);
  TellNewMakerProblems();
  // A hold made on the level before would freeze the new one under its banner with no sign
  // of why: a new level starts running.
  engine.sim.simulationRunning = true;
}

void DeactivateFixedKinds() {
  // lastObject comes from a world file; the table's own size bounds the walk as well.
  const int last = std::min(engine.world.lastObject, static_cast<int>(engine.objects.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    if (IsFixedKind(engine.objects[i].id)) engine.objects[i].active = 0;
  }
}
