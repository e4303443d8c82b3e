#pragma once
// The player's own settings: $XDG_CONFIG_HOME/orbix/orbix.conf (~/.config/orbix/orbix.conf),
// "key = value" lines, "#" comments. They sit above the data set's screen records and below
// the command line, and survive updates of the game. The program writes the file only to
// record what the player changed in the game, keeping every other line as it stands.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/input/actions.h"
#include "runtime/sound/output_volume.h"

// The file's folder in the user's settings folder, and its name there.
inline constexpr const char* kPlayerSettingsFolder = "orbix";
inline constexpr const char* kPlayerSettingsFile = "orbix.conf";

struct PlayerSettings {
  std::optional<bool> fullscreen;  // unset: as the data set says
  int windowWidth = 0;             // 0: as the data set says
  int windowHeight = 0;
  // Where the window's inside was left on the desktop; unset: centred (or as the data set
  // says).
  std::optional<int> windowLeft;
  std::optional<int> windowTop;
  int musicVolume = kFullOutputVolume;  // 0..kFullOutputVolume
  int effectsVolume = kFullOutputVolume;
  bool mute = false;
  std::optional<bool> grabPointer;  // unset: the program's default
  std::optional<bool> pauseOnFocusLoss;
  // "fire = Space, Pad 2" binds an action to those inputs alone; "autofire = true".
  Controls controls = DefaultControls();
  // "keep": bars rather than the stretch on the screen shapes that have one ("stretch").
  bool keepAspect = false;
};

struct SettingsProblem {
  int line = 0;
  std::string message;
};

// Reads the text; a line with an unknown key or a bad value is reported and skipped.
PlayerSettings ParsePlayerSettings(std::string_view text, std::vector<SettingsProblem>& problems);

// The file's place; empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
std::filesystem::path PlayerSettingsPath();

// Reads the file when there is one, problems as "file:line: message" on `report`.
PlayerSettings LoadPlayerSettings(std::ostream& report);
// Those problems of the last reading, one line each, for the game to show.
std::vector<std::string>& PlayerSettingsProblems();

// The settings in force for this run.
PlayerSettings& RunPlayerSettings();

// The text with the key's value set: the key's last line is rewritten in place, or a line
// is added at the end; comments, unknown keys and the order of lines are kept.
std::string SetSettingInText(std::string_view text, std::string_view key, std::string_view value);

// Records one changed setting in the file (made when missing), written through a temporary
// file renamed over it by the background writer (background_writes.h), after the settings
// recorded before. A failure is one line on standard error; the run goes on.
void RecordPlayerSetting(std::string_view key, std::string_view value);

struct SettingValue {
  std::string key;
  std::string value;
};
// Records several settings in one writing of the file, as RecordPlayerSetting does one.
void RecordPlayerSettings(const std::vector<SettingValue>& values);
