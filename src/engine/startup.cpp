#include "engine/startup.h"

#include "config/app_config.h"
#include "config/data_set_root.h"
#include "config/map_settings.h"
#include "engine/credits_file.h"
#include "engine/frames.h"
#include "engine/loop_host.h"
#include "engine/maker_notes.h"
#include "engine/main_loop.h"
#include "engine/screen_open.h"
#include "present/level_sound.h"
#include "present/overlays.h"
#include "present/screen_text.h"
#include "runtime/platform/end_signals.h"
#include "runtime/base/background_writes.h"
#include "runtime/base/text_file.h"
#include "runtime/input/keyboard.h"
#include "runtime/input/pad.h"
#include "runtime/input/pointer.h"
#include "runtime/process/display_ends.h"
#include "runtime/process/program_end.h"
#include "runtime/process/runtime_services.h"
#include "runtime/screen/display.h"
#include "sim/media_calls.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"
#include "state/maker_problems.h"
#include "world/data_request_screen.h"
#include "world/editor_recovery.h"
#include "world/object_table.h"
#include "world/tile_catalogue.h"

namespace {

void SetRunPaths() {
  engine.paths.appDirectory = CurrentDirectoryPath();
  engine.paths.iniFilePath = RootSettingsPath(engine.paths.appDirectory);
}

// Until the first ScaleObject the factors hold the primary desktop's size, since the design
// resolution is still 1 x 1 here.
void MeasureDesktop() {
  CountDesktops();
  engine.screen.desktopScaleX = static_cast<float>(DesktopPixelWidth(0)) / engine.config.resBaseW;
  engine.screen.desktopScaleY = static_cast<float>(DesktopPixelHeight(0)) / engine.config.resBaseH;
}

// A request to end from outside is answered between the steps of start-up: there is no
// work to keep yet, so the program simply ends.
void EndIfAsked() {
  if (EndSignalled()) EndProgram();
}

// Root, application and paths files, then the screen they describe. The paths file is read
// a second time afterwards, as every start always has; it leaves the same values.
void ReadConfigurationAndOpenScreen() {
  if (FileOpens(engine.paths.iniFilePath)) {
    ReadRootIni(engine.paths.iniFilePath);
    ReadAppSettings(engine.config.appIniScriptPath);
    ReadPathSettings(engine.config.appPathsFile);
    OpenConfiguredScreen();
  }
  if (!FileOpens(engine.paths.iniFilePath)) ReportFileError(engine.paths.iniFilePath);
  ReadPathSettings(engine.config.appPathsFile);
  ReadCodecSettings();
}

// True while start-up waits at the data request for the tile graphics list.
bool waitingForData = false;

// The tile types are read before the map settings, and the tile lists are generated (when
// missing) only after them.
void ReadTileLists() {
  ReadTileTypeList();
  EndIfAsked();
  ReadMapSettings();
  WriteTileListFiles();
  EndIfAsked();
}

// Without a window nobody could answer the request: it goes to standard error and the
// program ends at once.
bool GraphicsListOpens() {
  if (FileOpens(engine.config.tileFile)) return true;
  if (!DisplayShownInWindow()) {
    ReportDataRequestWithoutWindow();
    EndProgram();
  }
  return false;
}

// The pointer starts at the centre of the screen, in a window as on the full screen. The
// first pass reads the engine's copy before any poll has filled it: left at 0, 0 it would
// take the pointer object into the top bar's margin on a screen with bars, where nothing is
// updated, and the arrow would stay there unseen for the whole title.
void CentrePointer() {
  PollPointer();
  PlacePointer(engine.screen.screenPixelWidth / 2, engine.screen.screenPixelHeight / 2);
  engine.input.mouseX = PointerX();
  engine.input.mouseY = PointerY();
}

// What the simulation's firing update asks for while a level has not had its sound yet.
void LoadLevelSound() {
  LoadEffects();
  LoadLevelMusic();
}

void StartInputDevices() {
  engine.input.padAvailable = InitPad();
  InitKeys();
}

// From the tile images on: what start-up does once the game data is there.
void FinishStartup() {
  LoadTileImages();
  EndIfAsked();
  ResetObjectTable();
  PresentEditorFrame();
  CentrePointer();
  ReadGuiSettings();
  StartInputDevices();
  DrawPalette();
  ReadTitleTexts();
  WriteCreditsFile();
  ReportEditorRecovery();
  TellNewMakerProblems();
  EndIfAsked();

  // The first game pass loads level 0.
  engine.flow.loadedLevel = level_number::kNoneLoaded;
  engine.flow.currentLevel = level_number::kTitle;
}

}  // namespace

void PrepareEngine() { PrepareEngineIfAccepted(nullptr); }

bool PrepareEngineIfAccepted(const std::function<bool()>& acceptScreenAndData) {
  engine = EngineState{};
  waitingForData = false;
  engine.loadLevelSound = LoadLevelSound;
  // The desktop entry's StartupWMClass names the same class.
  NameWindowClass("orbix");
  StartRuntimeServices();
  SetRunPaths();
  SetStartValues();
  MeasureDesktop();
  EndIfDisplayMissing();
  StartMediaServices();

  SetWorkKeeper(KeepUnsavedEditorWork);

  EndIfAsked();
  ReadConfigurationAndOpenScreen();
  EndIfAsked();
  if (acceptScreenAndData && !acceptScreenAndData()) return false;
  ReadTileLists();
  waitingForData = !GraphicsListOpens();
  if (!waitingForData) FinishStartup();
  return true;
}

bool StartupWaitsForData() { return waitingForData; }

bool DataRequestPass() {
  switch (DataRequestFrame()) {
    case DataRequestAnswer::kQuit: return false;
    case DataRequestAnswer::kNone: return true;
    case DataRequestAnswer::kRetry: break;
  }
  if (FileOpens(engine.config.tileFile)) {
    waitingForData = false;
    FinishStartup();
  }
  return true;
}

void StartEngine() {
  // Signals and a display that goes away end the program its own way, never Xlib's or the
  // default signal action's: the editor's unsaved work is kept.
  CatchEndSignals();
  EndProgramWhenDisplayLost();
  PrepareLoopHost();
  // The files the game keeps as it runs (settings, the editor's saves, the credits) are
  // written beside the frames from here on. Playing a replay stays without it, and a
  // recording keeps the writes whose outcomes the game acts on in step with the passes
  // (StartRecordingEngine): what follows them must come at the same pass every time.
  StartBackgroundWriter();
  PrepareEngine();
  DrivePasses(RunMainLoopPass, EndMainLoop);
}
