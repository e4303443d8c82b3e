// The settings overlay's keys and pad buttons: sequences of presses from a fresh opening,
// and the settings they leave behind.
#include "engine/settings_menu.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runtime/input/key_codes.h"

namespace {

// One press of each named input: a pass with it down, then one with it up. "Pad Down"
// and the like push the pad's directions; "Right*30" holds an input for 30 passes.
class MenuDriver {
 public:
  explicit MenuDriver(const PlayerSettings& start, const MenuInputs& heldAtOpen = {}) {
    OpenSettingsMenu(menu, start, heldAtOpen);
  }

  void Run(const std::string& presses) {
    std::istringstream words(presses);
    std::string word;
    while (std::getline(words, word, '|')) {
      int passes = 1;
      if (const size_t star = word.find('*'); star != std::string::npos) {
        passes = std::stoi(word.substr(star + 1));
        word = word.substr(0, star);
      }
      const MenuInputs down = Down(word);
      for (int i = 0; i < passes; ++i) StepSettingsMenu(menu, down);
      StepSettingsMenu(menu, MenuInputs{});
    }
  }

  std::string Written(std::string_view key) const {
    for (int row = 0; row < MenuRowCount(); ++row)
      if (RowKey(row) == key) return RowWritten(row, menu.settings);
    ADD_FAILURE() << "no row writes " << key;
    return {};
  }

  SettingsMenu menu;

 private:
  static MenuInputs Down(const std::string& name) {
    MenuInputs in;
    if (name == "Pad Up") in.padY = -1;
    else if (name == "Pad Down") in.padY = 1;
    else if (name == "Pad Right") in.padX = 1;
    else if (const std::optional<InputBinding> input = InputNamed(name)) {
      if (input->device == InputDevice::kKey) in.keys[input->code] = true;
      if (input->device == InputDevice::kPad) in.padButtons = 1u << (input->code - 1);
      if (input->device == InputDevice::kPointer) in.pointerButtons = 1 << (input->code - 1);
    } else {
      ADD_FAILURE() << "no input is called " << name;
    }
    return in;
  }
};

PlayerSettings Start() {
  PlayerSettings settings;
  settings.musicVolume = 80;
  settings.effectsVolume = 85;
  settings.fullscreen = false;
  return settings;
}

// Rows from the top: music, effects, mute, screen, autofire, aspect, pointer, focus hold,
// then the controls in the help's order: steer left, right, up, down, fire, start, pause,
// title, mute, screen mode, ...
struct Case {
  const char* presses;
  const char* key;
  const char* written;
};

const Case kCases[] = {
    {"Right", "music_volume", "90"},
    {"Left|Left", "music_volume", "60"},
    {"Right|Right|Right|Right", "music_volume", "100"},
    {"Down|Right", "effects_volume", "90"},  // a value off the step goes to the next one
    {"Down|Left", "effects_volume", "80"},
    {"Right*40", "music_volume", "100"},  // held: once, then repeated
    {"Left*40", "music_volume", "40"},    // at once, then after 30, 34 and 38 passes
    {"Left*29", "music_volume", "70"},
    {"Down|Down|Return", "mute", "true"},
    {"Down|Down|Return|Left", "mute", "false"},
    {"Down|Down|Down|Right", "fullscreen", "true"},
    {"Down|Down|Down|Down|Return", "autofire", "true"},
    {"Down|Down|Down|Down|Down|Return", "aspect", "keep"},
    {"Down|Down|Down|Down|Down|Down|Return", "grab_pointer", "false"},
    {"Down|Down|Down|Down|Down|Down|Right|Right", "grab_pointer", "true"},
    {"Down|Down|Down|Down|Down|Down|Down|Return", "pause_on_focus_loss", "false"},
    {"Up|Delete", "quit", ""},              // up from the top: the last row
    {"S|S|S|S|Space", "autofire", "true"},  // the player's own steering keys move too
    {"Pad Down|Pad Down|Pad 2", "mute", "true"},
    // Binding: pick a control, press what it is to be.
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Return|K", "fire",
     "Space, Mouse Left, Pad 2, K"},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Return|Mouse Right", "fire",
     "Space, Mouse Left, Pad 2, Mouse Right"},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Return|Pad 6", "fire",
     "Space, Mouse Left, Pad 2, Pad 6"},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Return|Space", "fire",
     "Space, Mouse Left, Pad 2"},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Return|Escape", "fire",
     "Space, Mouse Left, Pad 2"},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Delete", "fire", ""},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Pad 1", "fire", ""},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Delete|Return|Return", "fire",
     "Return"},
    // Keys that steer the menu, bound while a key is awaited, bind rather than steer.
    {"Down|Down|Down|Down|Down|Down|Down|Down|Return|Tab|Return", "steer_left", "Left, A, Tab"},
    {"Down|Down|Down|Down|Down|Down|Down|Down|Return|Down|Return|Right", "steer_left",
     "Left, A, Down"},
    // Left and right do not bind on a control's row, Delete does not clear a setting.
    {"Down|Down|Down|Down|Down|Down|Down|Down|Right|Left", "steer_left", "Left, A"},
    {"Delete|Backspace", "music_volume", "80"},
    // Closed, nothing more changes.
    {"Escape|Right", "music_volume", "80"},
    {"Tab|Right", "music_volume", "80"},
    {"Pad 3|Right", "music_volume", "80"},
    {"Pad 4|Right", "music_volume", "80"},
};

class SettingsMenuCases : public testing::TestWithParam<Case> {};

TEST_P(SettingsMenuCases, LeaveTheSettings) {
  const Case& c = GetParam();
  MenuDriver driver(Start());
  driver.Run(c.presses);
  EXPECT_EQ(driver.Written(c.key), c.written) << "after " << c.presses;
}

INSTANTIATE_TEST_SUITE_P(KeySequences, SettingsMenuCases, testing::ValuesIn(kCases));

TEST(SettingsMenu, AKeyBoundOnceStaysOnceAndTheOldestMakesRoom) {
  MenuDriver driver(Start());
  driver.Run("Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Delete");
  driver.Run("Return|J|Return|J");
  EXPECT_EQ(driver.Written("fire"), "J");
  driver.Run("Return|K|Return|L|Return|N|Return|O|Return|U|Return|Y");
  EXPECT_EQ(driver.Written("fire"), "K, L, N, O, U, Y");
  EXPECT_EQ(kMostBindingsPerAction, 6u);
}

// An input that already does something is not bound until the player says how: both
// actions keep it, it moves to the new one, or nothing changes.
TEST(SettingsMenu, AnInputBoundElsewhereIsToldAndKeptMovedOrLeft) {
  const std::string start = "Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down";
  struct ClashCase {
    const char* answer;
    const char* start;
    const char* mute;
  };
  const ClashCase cases[] = {
      {"Return", "Space, Pad 10, M", "M"}, {"Space", "Space, Pad 10, M", "M"},
      {"Pad 2", "Space, Pad 10, M", "M"},  {"Delete", "Space, Pad 10, M", ""},
      {"Pad 1", "Space, Pad 10, M", ""},   {"Escape", "Space, Pad 10", "M"},
      {"Pad 3", "Space, Pad 10", "M"},
  };
  for (const ClashCase& c : cases) {
    SCOPED_TRACE(c.answer);
    MenuDriver driver(Start());
    driver.Run(start + "|Return|M");
    ASSERT_EQ(driver.menu.mode, MenuMode::kClash);
    EXPECT_EQ(driver.menu.clashes, std::vector<GameAction>{GameAction::kMute});
    EXPECT_EQ(driver.Written("start"), "Space, Pad 10") << "bound before the player answered";
    driver.Run("Right|Down");  // no answer: nothing moves
    ASSERT_EQ(driver.menu.mode, MenuMode::kClash);
    driver.Run(c.answer);
    EXPECT_EQ(driver.menu.mode, MenuMode::kOpen);
    EXPECT_EQ(driver.Written("start"), c.start);
    EXPECT_EQ(driver.Written("toggle_mute"), c.mute);
  }
}

TEST(SettingsMenu, OnlyOtherListedControlsClash) {
  const Controls controls = DefaultControls();
  const InputBinding space{InputDevice::kKey, key_code::kSpace};
  EXPECT_EQ(ControlsUsing(controls, space, GameAction::kFire),
            std::vector<GameAction>{GameAction::kStart});
  // Enter switches the screen only with Alt.
  EXPECT_TRUE(
      ControlsUsing(controls, {InputDevice::kKey, key_code::kReturn}, GameAction::kFire).empty());
  // The mouse's left button also clicks the top bar, which is not the player's to bind.
  EXPECT_EQ(ControlsUsing(controls, {InputDevice::kPointer, 1}, GameAction::kStart),
            std::vector<GameAction>{GameAction::kFire});
  EXPECT_TRUE(
      ControlsUsing(controls, {InputDevice::kKey, key_code::kJ}, GameAction::kFire).empty());
}

TEST(SettingsMenu, EscapeClosesAndKeepsTheKeysUntilLetGo) {
  MenuDriver driver(Start());
  MenuInputs escape;
  escape.keys[key_code::kEscape] = true;
  StepSettingsMenu(driver.menu, escape);
  EXPECT_EQ(driver.menu.mode, MenuMode::kClosing);
  StepSettingsMenu(driver.menu, escape);
  EXPECT_TRUE(MenuHasInput(driver.menu)) << "a held Escape would end the program";
  StepSettingsMenu(driver.menu, MenuInputs{});
  EXPECT_EQ(driver.menu.mode, MenuMode::kClosed);
}

TEST(SettingsMenu, EscapeWhileAKeyIsAwaitedCancelsAndStaysOpen) {
  MenuDriver driver(Start());
  driver.Run("Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Down|Return|Escape");
  EXPECT_EQ(driver.menu.mode, MenuMode::kOpen);
}

TEST(SettingsMenu, InputsHeldAsItOpensActOnlyWhenPressedAgain) {
  MenuInputs held;
  held.keys[key_code::kTab] = true;
  held.keys[key_code::kRight] = true;
  MenuDriver driver(Start(), held);
  StepSettingsMenu(driver.menu, held);
  StepSettingsMenu(driver.menu, MenuInputs{});
  EXPECT_EQ(driver.menu.mode, MenuMode::kOpen) << "the Tab that opened it closed it again";
  EXPECT_EQ(driver.Written("music_volume"), "80");
  driver.Run("Right");
  EXPECT_EQ(driver.Written("music_volume"), "90");
}

TEST(SettingsMenu, EveryRowHasAKeyOfTheSettingsFile) {
  // What the overlay writes must read back: each row's key and value parse without a problem.
  MenuDriver driver(Start());
  std::string text;
  for (int row = 0; row < MenuRowCount(); ++row)
    text += std::string(RowKey(row)) + " = " + RowWritten(row, driver.menu.settings) + "\n";
  std::vector<SettingsProblem> problems;
  const PlayerSettings read = ParsePlayerSettings(text, problems);
  EXPECT_TRUE(problems.empty()) << problems.front().message;
  EXPECT_EQ(read.musicVolume, 80);
  EXPECT_EQ(read.controls.bindings, driver.menu.settings.controls.bindings);
}

}  // namespace
