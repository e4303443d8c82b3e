#include "state/engine_state.h"

#include "state/level_numbers.h"

EngineState engine;

void SetStartValues() {
  EngineState& e = engine;
  e.resBaseW = 1.0f;
  e.resBaseH = 1.0f;
  e.screenDepth = 8;
  e.mapCellsX = 16;
  e.mapCellsY = 16;
  e.tileSize = 16;
  e.editor.selectedType = 0;
  e.editor.currentLayer = 1;
  e.simulationRunning = 1;
  e.levelInMotion = 1;
  e.enemyFireInterval = 1000;
  e.tickPeriod = 1000;
  e.tickCountdown = 1000;
  e.deathDelay = 200;
  e.shooterObject = -1;
  e.pushFactorH = e.pushFactorV = e.playerFreeH = e.playerFreeV = 1;
  e.userScaleMax = 4;
  e.userScaleMin = -4;
  e.baseAspect = 1.6f;
  e.screenAspect = 1.6f;
  e.hudFont = 4;
  e.hudFontSize = 18.0f;
  e.flow.loadedLevel = level_number::kNoneLoaded;

  e.paletteX.assign(1026, 0);
  e.tileTypes.assign(3, TileType{});
  e.objects.assign(3, WorldObject{});
  e.typeTemplates.assign(514, TypeTemplate{});
}
