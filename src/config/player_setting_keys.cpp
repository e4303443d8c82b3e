/*
 * Holds one row for each key of the player's settings file: its value kind, its bounds or its two
 * choice words, a setter that puts an already parsed int into PlayerSettings, the manual's words,
 * and what in the game writes the key back. The reader in player_settings.cpp finds a row with
 * PlayerSettingNamed, parses the text by the row's kind, then calls the row's set.
 * PlayerValuesInWords and PlayerSettingWriterWords turn a row into the words of problem messages
 * and lists, and PlayerSettingKeys hands out the whole table.
 */
#include "config/player_setting_keys.h"

#include "config/player_settings.h"
#include "config/setting_bounds.h"
#include "runtime/sound/output_volume.h"

namespace {

using Kind = PlayerValueKind;
using Writer = PlayerSettingWriter;

// A window's place, on a desktop of several displays side by side.
constexpr int kMaxWindowPlace = 4 * kLargestScreenSide;

// Rows come out of PlayerSettingKeys in this order. Fields a row leaves out keep their defaults:
// low and high 0, no choices, writer kNone. A choice's setter gets the index of the matched word,
// so for aspect "keep" (0) sets keepAspect true and "stretch" (1) sets it false. The window's left
// and top take -65536 to 65536, which is four times kLargestScreenSide of 16384.
const PlayerSettingKey kPlayerSettingKeys[] = {
    {.key = player_key::kFullscreen,
     .kind = Kind::kFlag,
     .set = [](PlayerSettings& s, int v) { s.fullscreen = v != 0; },
     .words = "full screen at the desktop's size, or a window",
     .writer = Writer::kScreenKey},
    {.key = player_key::kWindowWidth,
     .kind = Kind::kNumber,
     .low = 1,
     .high = kLargestScreenSide,
     .set = [](PlayerSettings& s, int v) { s.windowWidth = v; },
     .words = "the width of the window's inside, as orbix remembers it when you resize the window",
     .writer = Writer::kWindowPlace},
    {.key = player_key::kWindowHeight,
     .kind = Kind::kNumber,
     .low = 1,
     .high = kLargestScreenSide,
     .set = [](PlayerSettings& s, int v) { s.windowHeight = v; },
     .words = "its height, likewise",
     .writer = Writer::kWindowPlace},
    {.key = player_key::kWindowLeft,
     .kind = Kind::kNumber,
     .low = -kMaxWindowPlace,
     .high = kMaxWindowPlace,
     .set = [](PlayerSettings& s, int v) { s.windowLeft = v; },
     .words = "where the window's inside is on the desktop, as orbix remembers it when you move "
              "the window; a place on no display is not used, and the window is centred",
     .writer = Writer::kWindowPlace},
    {.key = player_key::kWindowTop,
     .kind = Kind::kNumber,
     .low = -kMaxWindowPlace,
     .high = kMaxWindowPlace,
     .set = [](PlayerSettings& s, int v) { s.windowTop = v; },
     .words = "likewise, from the top",
     .writer = Writer::kWindowPlace},
    {.key = player_key::kMusicVolume,
     .kind = Kind::kNumber,
     .low = 0,
     .high = kFullOutputVolume,
     .set = [](PlayerSettings& s, int v) { s.musicVolume = v; },
     .words = "the music's loudness"},
    {.key = player_key::kEffectsVolume,
     .kind = Kind::kNumber,
     .low = 0,
     .high = kFullOutputVolume,
     .set = [](PlayerSettings& s, int v) { s.effectsVolume = v; },
     .words = "the sound effects' loudness"},
    {.key = player_key::kMute,
     .kind = Kind::kFlag,
     .set = [](PlayerSettings& s, int v) { s.mute = v != 0; },
     .words = "no sound at all",
     .writer = Writer::kMuteKey},
    {.key = player_key::kGrabPointer,
     .kind = Kind::kFlag,
     .set = [](PlayerSettings& s, int v) { s.grabPointer = v != 0; },
     .words = "keep the pointer inside a window (the default)"},
    {.key = player_key::kPauseOnFocusLoss,
     .kind = Kind::kFlag,
     .set = [](PlayerSettings& s, int v) { s.pauseOnFocusLoss = v != 0; },
     .words = "hold the game while another window has the keyboard (the default)"},
    {.key = player_key::kAspect,
     .kind = Kind::kChoice,
     .choices = {"keep", "stretch"},
     .set = [](PlayerSettings& s, int v) { s.keepAspect = v == 0; },
     .words = "on a screen of another shape than the game's, the whole field shows, with bars "
              "beside it; on 16:9, 5:4 and 4:3 screens the game is stretched to the screen as it "
              "always was (stretch, the default), unless this is keep"},
    {.key = player_key::kAutofire,
     .kind = Kind::kFlag,
     .set = [](PlayerSettings& s, int v) { s.controls.autofire = v != 0; },
     .words = "holding fire fires at a steady rate; off by default"},
};

}  // namespace

// Returns a static string. kNone gives the empty one, so an empty result means only the settings
// overlay writes the key.
const char* PlayerSettingWriterWords(PlayerSettingWriter writer) {
  switch (writer) {
    case PlayerSettingWriter::kNone: return "";
    case PlayerSettingWriter::kScreenKey: return "Alt+Enter";
    case PlayerSettingWriter::kMuteKey: return "M";
    case PlayerSettingWriter::kWindowPlace: return "moving or resizing the window";
  }
  // Reached only by a value that is none of the four enumerators, and it also gives the empty
  // string.
  return "";
}

// The span views the static table, so it stays valid for the whole run.
std::span<const PlayerSettingKey> PlayerSettingKeys() { return kPlayerSettingKeys; }

const PlayerSettingKey* PlayerSettingNamed(std::string_view key) {
  // Compares the whole key exactly, case included, one row after another; if two rows had one key,
  // the first would win.
  for (const PlayerSettingKey& row : kPlayerSettingKeys)
    if (key == row.key) return &row;
  // Returned for an unknown key; the reader then tries the key as an action name before calling it
  // unknown.
  return nullptr;
}

std::string PlayerValuesInWords(const PlayerSettingKey& key) {
  switch (key.kind) {
    case PlayerValueKind::kFlag: return "true or false";
    case PlayerValueKind::kNumber:
      // For window_width this gives "1 to 16384", and the reader puts "a whole number from" before
      // it.
      return std::to_string(key.low) + " to " + std::to_string(key.high);
    // Needs both choices set, as every kChoice row here has; aspect gives "keep or stretch".
    case PlayerValueKind::kChoice: return std::string(key.choices[0]) + " or " + key.choices[1];
  }
  // Reached only for a kind outside the three enumerators.
  return {};
}
