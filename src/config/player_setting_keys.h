#pragma once
// The keys of the player's settings file, one row each: how the value is read and put into
// PlayerSettings, the values it takes, what it does (for the manual) and what in the game
// writes it back. The reader, the writers, the settings overlay and the manual page's list
// all take the key from here; the bindable actions are the other keys (actions.h).
#include <span>
#include <string>
#include <string_view>

struct PlayerSettings;

namespace player_key {
inline constexpr const char* kFullscreen = "fullscreen";
inline constexpr const char* kWindowWidth = "window_width";
inline constexpr const char* kWindowHeight = "window_height";
inline constexpr const char* kWindowLeft = "window_left";
inline constexpr const char* kWindowTop = "window_top";
inline constexpr const char* kMusicVolume = "music_volume";
inline constexpr const char* kEffectsVolume = "effects_volume";
inline constexpr const char* kMute = "mute";
inline constexpr const char* kGrabPointer = "grab_pointer";
inline constexpr const char* kPauseOnFocusLoss = "pause_on_focus_loss";
inline constexpr const char* kAutofire = "autofire";
inline constexpr const char* kAspect = "aspect";
}  // namespace player_key

enum class PlayerValueKind : unsigned char {
  kFlag,    // true or false (also yes, no, on, off, 1, 0)
  kNumber,  // a whole number from `low` to `high`
  kChoice,  // one of two words, `choices`
};

// What in the game, other than the settings overlay, records the key when the player
// changes it.
enum class PlayerSettingWriter : unsigned char {
  kNone,
  kScreenKey,    // the screen mode key (Alt+Enter)
  kMuteKey,      // the mute key (M)
  kWindowPlace,  // moving or resizing the window
};

struct PlayerSettingKey {
  const char* key;
  PlayerValueKind kind;
  int low = 0, high = 0;
  const char* choices[2] = {nullptr, nullptr};
  // Puts the value read in: a flag as 0 or 1, a number as itself, a choice as its index.
  void (*set)(PlayerSettings& settings, int value) = nullptr;
  const char* words = "";
  PlayerSettingWriter writer = PlayerSettingWriter::kNone;
};

// The writer as the player knows it: "Alt+Enter", "M", "moving or resizing the window".
const char* PlayerSettingWriterWords(PlayerSettingWriter writer);

std::span<const PlayerSettingKey> PlayerSettingKeys();
const PlayerSettingKey* PlayerSettingNamed(std::string_view key);

// The values a key takes, in words: "true or false", "0 to 100", "keep or stretch".
std::string PlayerValuesInWords(const PlayerSettingKey& key);
// How the writer and the overlay write a flag.
inline const char* FlagText(bool on) { return on ? "true" : "false"; }
