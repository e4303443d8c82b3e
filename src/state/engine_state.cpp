/*
 * Defines the engine record and gives the start values that differ from zero, with the tables'
 * start sizes.
 */
#include "state/engine_state.h"

#include "state/level_numbers.h"

EngineState engine;

void SetStartValues() {
  EngineState& e = engine;
  e.config.resBaseW = 1.0f;
  e.config.resBaseH = 1.0f;
  e.config.screenDepth = 8;
  e.config.mapCellsX = 16;
  e.config.mapCellsY = 16;
  e.config.tileSize = 16;
  e.editor.selectedType = 0;
  e.editor.currentLayer = 1;
  e.sim.simulationRunning = true;
  e.sim.levelInMotion = true;
  e.sim.enemyFireInterval = 1000;
  e.sim.tickPeriod = 1000;
  // The countdown starts full, so the first tick comes after 1000 updates.
  e.sim.tickCountdown = 1000;
  e.sim.deathDelay = 200;
  e.sim.shooterObject = -1;
  // The player starts free on both axes, so contacts push nothing until a block clears these
  // flags.
  e.sim.pushFactorH = e.sim.pushFactorV = e.sim.playerFreeH = e.sim.playerFreeV = 1;
  e.sim.userScaleMax = 4;
  e.sim.userScaleMin = -4;
  e.world.baseAspect = 1.6f;
  e.world.screenAspect = 1.6f;
  e.world.hudFont = 4;
  e.world.hudFontSize = 18.0f;
  e.flow.loadedLevel = level_number::kNoneLoaded;

  // The tables are refilled at their start sizes with zeroed entries, replacing any earlier
  // contents.
  e.paletteX.assign(1026, 0);
  e.tileTypes.assign(3, TileType{});
  e.objects.assign(3, WorldObject{});
  e.typeTemplates.assign(514, TypeTemplate{});
}
