#include "present/controls_help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/player_settings.h"
#include "present/overlay_colours.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/input/actions.h"
#include "runtime/input/pad.h"
#include "state/engine_state.h"

namespace {

bool shown = false;

struct Line {
  std::string label, inputs;
};

std::vector<Line> HelpLines() {
  std::vector<Line> lines;
  for (GameAction action : ListedControls()) {
    const auto& inputs = ControlsInForce().bindings[static_cast<int>(action)];
    lines.push_back({std::string(ActionLabel(action)), BindingText(action, inputs)});
  }
  lines.push_back({"autofire (hold fire)", ControlsInForce().autofire ? "on" : "off"});
  lines.push_back({"steer with the pad", "its stick or d-pad"});
  lines.push_back({"steer with the mouse", "move it"});
  lines.push_back({"maker's panel (data set in the making)", "F5"});
  return lines;
}

}  // namespace

std::span<const GameAction> ListedControls() {
  // The game's own controls; the editor's are listed by its status block.
  static constexpr GameAction kListed[] = {
      GameAction::kSteerLeft,  GameAction::kSteerRight,    GameAction::kSteerUp,
      GameAction::kSteerDown,  GameAction::kFire,          GameAction::kStart,
      GameAction::kPause,      GameAction::kTitle,         GameAction::kMute,
      GameAction::kScreenMode, GameAction::kSmoothScaling, GameAction::kPointerGrab,
      GameAction::kEditor,     GameAction::kControlsHelp,  GameAction::kSettings,
      GameAction::kQuit,
  };
  return kListed;
}

std::string BindingText(GameAction action, const std::vector<InputBinding>& inputs) {
  if (inputs.empty()) return "(none)";
  std::string text;
  for (const InputBinding& input : inputs) {
    const bool withAlt = action == GameAction::kScreenMode && input.device == InputDevice::kKey;
    std::string name = (withAlt ? "Alt+" : "") + InputName(input);
    if (input.device == InputDevice::kPad && *PadButtonCommonName(input.code))
      name += std::string(" (") + PadButtonCommonName(input.code) + ")";
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

void ToggleControlsHelp() { shown = !shown; }
bool ControlsHelpShown() { return shown; }

void DrawControlsHelp() {
  if (!shown || engine.buildMode != 0) return;
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  const std::vector<Line> lines = HelpLines();
  const std::string heading = "CONTROLS";
  // Two short lines, so the panel fits an 800-pixel screen.
  const std::string goal = "Shoot the enemies before they reach you; green orbs mend the shield.";
  const std::string goalEnd = "Do not let the scenery push you off the screen.";
  const std::string where = "Your own keys: " + PlayerSettingsPath().string() + " (see the README)";
  constexpr int kRow = 20, kMargin = 16, kGap = 24;
  int labelWidth = 0, inputsWidth = 0;
  for (const Line& line : lines) {
    labelWidth = std::max(labelWidth, TextWidth(line.label));
    inputsWidth = std::max(inputsWidth, TextWidth(line.inputs));
  }
  const int width = std::max({labelWidth + kGap + inputsWidth, TextWidth(goal), TextWidth(where)}) +
                    2 * kMargin;
  const int height = (static_cast<int>(lines.size()) + 6) * kRow + 2 * kMargin;
  const int screenWidth = static_cast<int>(engine.screenWidth);
  const int screenHeight = static_cast<int>(engine.screenHeight);
  const int left = std::max(0, (screenWidth - width) / 2);
  const int top = std::max(0, (screenHeight - height) / 2);
  FillBox(left, top, width, height, OverlayDarkBlue());
  SetDrawingFlags(1);
  int y = top + kMargin;
  DrawTextAt(left + kMargin, y, heading, TitleColour(), OverlayDarkBlue());
  y += 2 * kRow;
  for (const Line& line : lines) {
    DrawTextAt(left + kMargin, y, line.label, OverlayWhite(), OverlayDarkBlue());
    DrawTextAt(left + kMargin + labelWidth + kGap, y, line.inputs, OverlayYellow(), OverlayDarkBlue());
    y += kRow;
  }
  y += kRow;
  DrawTextAt(left + kMargin, y, goal, OverlayTeal(), OverlayDarkBlue());
  y += kRow;
  DrawTextAt(left + kMargin, y, goalEnd, OverlayTeal(), OverlayDarkBlue());
  y += kRow;
  DrawTextAt(left + kMargin, y, where, OverlayTeal(), OverlayDarkBlue());
  EndDrawing();
}
