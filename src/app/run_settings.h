#pragma once
// The screen and sound a game run starts with: the command line over the player's settings
// file, which is over the data set's own screen records.
#include <iosfwd>

#include "app/command_line.h"
#include "config/player_settings.h"
#include "config/window_override.h"

// The screen override for the engine: each of mode and size from the command line when it
// gives one, else from the settings.
WindowOverride ScreenOverride(const PlayerSettings& settings, const WindowOverride& commandLine);

// Reads the player's settings (problems on `report`), puts the command line over them and
// puts the result in force: the screen override, the volumes and the mute.
void ApplyRunSettings(const CommandLine& line, std::ostream& report);
