#pragma once
// The engine's one process-wide record. Every field starts at zero or empty (the record as
// a fresh EngineState{}); SetStartValues() gives the start values that start-up uses.
// Tests put the engine back to its start by assigning a fresh record.
#include <cstdint>
#include <string>
#include <vector>

#include "state/engine_caches.h"
#include "state/object_model.h"

// Directories and files of the run.
struct RunFiles {
  std::string appDirectory;
  std::string iniFilePath;
  std::string levelFilePath;
  std::string iniKey;
  std::string typeName;
  bool operator==(const RunFiles&) const = default;
};

// Screen and scaling: the display as opened, and the factors from design to screen pixels.
struct ScreenScale {
  int screenPixelWidth = 0, screenPixelHeight = 0;
  // The width the player sees: the window's inside or the display, bars included (0: none
  // known, the screen's own width stands for it).
  int displayPixelWidth = 0;
  float desktopScaleX = 0, desktopScaleY = 0;
  bool operator==(const ScreenScale&) const = default;
};

// The input as the last poll found it.
struct InputSnapshot {
  int mouseX = 0, mouseY = 0;
  int mouseDeltaX = 0, mouseDeltaY = 0;
  int mouseWheel = 0;
  bool padAvailable = false;
  bool operator==(const InputSnapshot&) const = default;
};

// Level flow (the numbers with a meaning of their own: state/level_numbers.h).
struct LevelFlow {
  int currentLevel = 0;
  int loadedLevel = 0;
  bool quitRequested = false;
  bool operator==(const LevelFlow&) const = default;
};

// The editor's working values.
struct EditorValues {
  int selectedType = 0;
  int currentLayer = 0;
  // True from a placement until the left button is let go: one click places one object.
  bool placeLatch = false;
  int paletteFirst = 0, paletteLast = 0, editorShift = 0;
  bool quadFiltering = false;
  // True once an editor command changed the world's objects since the last save or load;
  // the end of the program then keeps the world in a recovery file.
  bool editorUnsaved = false;
  bool operator==(const EditorValues&) const = default;
};

// Sound and music.
struct SoundValues {
  int musicHandle = 0, musicVolume = 0;
  bool musicStarted = false, musicModuleLoaded = false;
  bool operator==(const SoundValues&) const = default;
};

// The simulation's working values.
struct SimulationValues {
  bool simulationRunning = false;
  // True while the game's window is in the background: the world stands still as with
  // Pause, and goes on by itself when the window has the focus again.
  bool focusHold = false;
  // True while the settings overlay is over the game.
  bool settingsHold = false;
  // True while the controls help is over the game: reading it costs no shield.
  bool helpHold = false;
  bool levelInMotion = false;
  int enemyFireInterval = 0;
  int tickPeriod = 0, tickCountdown = 0;
  int deathDelay = 0;
  int shooterObject = 0;
  int pushFactorH = 0, pushFactorV = 0, playerFreeH = 0, playerFreeV = 0;
  int userScaleMax = 0, userScaleMin = 0;
  int currentObject = 0, drawObject = 0, playerObject = 0, touchedObject = 0, touchFade = 0,
      enemyFireCounter = 0, deathDelayCounter = 0, introTicks = 0, padFireState = 0,
      keyFireState = 0, playerMoveX = 0, playerMoveY = 0;
  float userScaleH = 0, userScaleV = 0;
  int8_t blinkTicks = 0, padButtonState = 0, transportDirH = 0, transportDirV = 0;
  bool mouseFireLatch = false, playerDead = false;
  bool operator==(const SimulationValues&) const = default;
};

// The world's working values: the live range of the object table, the scroll, the play area and the
// HUD's font.
struct WorldValues {
  int lastObject = 0, redoTop = 0, objectLimit = 0, readType = 0, topLayer = 0, layerScrollUsed = 0;
  float worldScrollH = 0, worldScrollV = 0, letterboxTop = 0, playAreaTop = 0, playAreaBottom = 0,
        playAreaRight = 0, hudBarX = 0;
  float baseAspect = 0, screenAspect = 0;
  int hudFont = 0;
  float hudFontSize = 0;
  bool hudFontLoaded = false;
  bool operator==(const WorldValues&) const = default;
};

// Configuration values (application, paths, codec, GUI and map settings), read at start-up.
struct ConfigValues {
  float resBaseW = 0, resBaseH = 0;
  int windowMode = 0;
  int windowFlags = 0;
  int screenDepth = 0;
  float screenWidth = 0, screenHeight = 0;
  int windowLeft = 0, windowTop = 0;
  std::string windowTitle;
  int borderColourR = 0;
  // Non-zero: tile pictures with an alpha channel draw with it instead of the white key.
  int pictureAlpha = 0;
  int promo = 0;
  std::string appIniScriptPath, appPathsFile;
  std::string gfxPath, sndPath, mapIniPath, developePath, descriptorPath, tileIniPath, guiIniPath,
      codecsIniPath, gameBasePath;
  std::string levelFileExtension;
  // The data set's own title and credit lines (paths settings TITLETEXT and CREDITTEXT);
  // a file not given leaves its lines empty, and the engine's own are drawn.
  std::string titleTextPath, creditTextPath;
  std::vector<std::string> titleLines, creditLines;
  std::string gfxCodec, soundCodec, musicCodec;
  int guiTop = 0, guiHeight = 0, guiObjectSize = 0, useBgBox = 0;
  std::string tileFile;
  int mapCellsX = 0, mapCellsY = 0;
  int tileSize = 0, tileSizeRaw = 0, raster = 0;
  int8_t useMapSize = 0;
  int buildMode = 0;
  std::string worldMode;
  int worldObjects = 0;
  // With clearColourSet, every frame of the world starts filled with clearColour
  // (PackColour); without it nothing clears the screen between frames.
  int clearColour = 0;
  bool clearColourSet = false;
  bool operator==(const ConfigValues&) const = default;
};

struct EngineState {
  ConfigValues config;

  RunFiles paths;

  ScreenScale screen;

  InputSnapshot input;

  LevelFlow flow;

  // --- Tables ---
  std::vector<TileType> tileTypes;
  std::vector<WorldObject> objects;
  std::vector<TypeTemplate> typeTemplates;
  std::vector<int> paletteX;
  std::vector<int> typeQuad;
  std::vector<float> typeWidth, typeHeight;

  WorldValues world;

  EditorValues editor;

  SimulationValues sim;

  // --- Presentation ---
  int guiHeight2 = 0;  // x of the palette item drawn last

  SoundValues sound;

  // --- Kept between calls by the subsystems; start over with the record ---
  EngineCaches caches;
  // Loads the level's effect clips and music when the firing update asks for it while the
  // level has not had its sound yet (musicModuleLoaded 0). The loading belongs to the
  // presentation, above the simulation, so start-up sets it; until then nothing is loaded.
  void (*loadLevelSound)() = nullptr;

  // Whole records compare equal when every field does (replays and tests compare states).
  bool operator==(const EngineState&) const = default;
};

extern EngineState engine;

// The start values of the engine state (everything that does not start at zero), and the
// tables allocated at their start sizes. Start-up calls it once after clearing the record.
void SetStartValues();
