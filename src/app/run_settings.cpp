/*
 * Builds a run's screen, sound and control settings from the player's file with the command line
 * laid over it, then puts them in the engine's run state.
 */
#include "app/run_settings.h"

#include "runtime/input/actions.h"
#include "runtime/input/pointer.h"
#include "runtime/sound/output_volume.h"

WindowOverride ScreenOverride(const PlayerSettings& settings, const WindowOverride& commandLine) {
  WindowOverride screen;
  // An unset fullscreen leaves the default mode; true gives mode 0, false mode 1.
  if (settings.fullscreen) screen.windowMode = *settings.fullscreen ? 0 : 1;
  screen.width = settings.windowWidth;
  screen.height = settings.windowHeight;
  if (commandLine.windowMode >= 0) screen.windowMode = commandLine.windowMode;
  // The size is taken only as a pair: a width without a height is ignored.
  if (commandLine.width > 0 && commandLine.height > 0) {
    screen.width = commandLine.width;
    screen.height = commandLine.height;
  }
  return screen;
}

void ApplyRunSettings(const CommandLine& line, std::ostream& report) {
  PlayerSettings settings = LoadPlayerSettings(report);
  // A negative volume means the command line gave none.
  if (line.musicVolume >= 0) settings.musicVolume = line.musicVolume;
  if (line.effectsVolume >= 0) settings.effectsVolume = line.effectsVolume;
  RunWindowOverride() = ScreenOverride(settings, line.window);
  SetOutputMusicVolume(settings.musicVolume);
  SetOutputEffectsVolume(settings.effectsVolume);
  SetOutputMuted(settings.mute);
  if (settings.grabPointer) SetPointerGrabInWindow(*settings.grabPointer);
  UseControls(settings.controls);
  RunPlayerSettings() = settings;
}
