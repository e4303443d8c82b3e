/*
 * Builds and draws the controls help panel: game actions with their current bindings, a few fixed
 * rows and wrapped notes, centred on the back buffer while the shown flag is set and build mode is
 * 0. HelpLines pairs each ListedControls action with the BindingText of the binding list that
 * ControlsInForce holds at that action's index. DrawControlsHelp sizes the two columns and the box
 * from TextWidth in the panel font. On a short screen it drops the blank rows and tightens the row
 * height and margins.
 */
#include "present/controls_help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/player_settings.h"
#include "present/overlay_colours.h"
#include "present/panel_metrics.h"
#include "present/text_layout.h"
#include "runtime/draw/drawing2d.h"
#include "runtime/input/actions.h"
#include "runtime/input/pad.h"
#include "state/engine_state.h"

namespace {

// Flipped by ToggleControlsHelp; the panel starts hidden.
bool shown = false;

struct Line {
  std::string label, inputs;
};

std::vector<Line> HelpLines() {
  std::vector<Line> lines;
  for (GameAction action : ListedControls()) {
    // The bindings table is indexed by the action's numeric value.
    const auto& inputs = ControlsInForce().bindings[static_cast<int>(action)];
    lines.push_back({std::string(ActionLabel(action)), BindingText(action, inputs)});
  }
  // These three fixed rows always follow the listed actions.
  lines.push_back({"autofire (hold fire)", ControlsInForce().autofire ? "on" : "off"});
  lines.push_back({"steer with the pad or mouse", "its stick or d-pad; move the mouse"});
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
  // The span views a static array, so it stays valid after the call returns.
  return kListed;
}

std::string BindingText(GameAction action, const std::vector<InputBinding>& inputs) {
  if (inputs.empty()) return "(none)";
  std::string text;
  for (const InputBinding& input : inputs) {
    // Only key bindings of the screen-mode action gain the Alt+ prefix; its pad or mouse bindings
    // are shown without it.
    const bool withAlt = action == GameAction::kScreenMode && input.device == InputDevice::kKey;
    std::string name = (withAlt ? "Alt+" : "") + InputName(input);
    // A pad button with a non-empty common name gets that name in brackets after its own name.
    if (input.device == InputDevice::kPad && *PadButtonCommonName(input.code))
      name += std::string(" (") + PadButtonCommonName(input.code) + ")";
    // Names are joined with commas, so two inputs named F and G give "F, G".
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

void ToggleControlsHelp() { shown = !shown; }
bool ControlsHelpShown() { return shown; }

void DrawControlsHelp() {
  // Both checks come before BeginDrawing, so a hidden panel opens no drawing pass.
  if (!shown || engine.config.buildMode != 0) return;
  if (!BeginDrawing(BackBufferDrawTarget())) return;
  PanelMetrics m = SelectPanelFont();
  const std::vector<Line> lines = HelpLines();
  const std::string heading = "CONTROLS - the game stands still";
  const auto& helpInputs = ControlsInForce().bindings[static_cast<int>(GameAction::kControlsHelp)];
  const std::string goOn = BindingText(GameAction::kControlsHelp, helpInputs) +
                           ": back to the game";
  const int screenWidth = static_cast<int>(engine.config.screenWidth);
  const int screenHeight = static_cast<int>(engine.config.screenHeight);
  // Short notes, wrapped where a long path would run off a small screen.
  std::vector<std::string> notes;
  for (const std::string& note :
       {std::string("Shoot the enemies before they reach you; green orbs mend the shield."),
        std::string("Do not let the scenery push you off the screen."),
        "Your own keys: " + PlayerSettingsPath().string() + " (see the README)"})
    for (const std::string& line :
         WrapText(note, std::max(1, screenWidth - 2 * m.margin), TextWidth))
      notes.push_back(line);
  int labelWidth = 0, inputsWidth = 0;
  for (const Line& line : lines) {
    labelWidth = std::max(labelWidth, TextWidth(line.label));
    inputsWidth = std::max(inputsWidth, TextWidth(line.inputs));
  }
  // The label column is as wide as the widest label, and inputs start one gap after it.
  int width = std::max({labelWidth + m.gap + inputsWidth, TextWidth(heading), TextWidth(goOn)});
  for (const std::string& note : notes) width = std::max(width, TextWidth(note));
  // The heading, the controls, the notes and how to go on, with a blank row after the
  // heading and after the controls; a screen too low for that closes the gaps and the rows.
  const int textRows = static_cast<int>(lines.size() + notes.size()) + 2;
  int blankRows = 2;
  // For example, with 19 lines, 3 notes, a row of 20 and a margin of 10, the panel needs (24 + 2)
  // * 20 + 20 = 540 pixels, so a 480-pixel screen switches to the compact layout.
  if ((textRows + blankRows) * m.row + 2 * m.margin > screenHeight) {
    blankRows = 0;
    m.row = m.line;
    m.margin = m.line / 3;
  }
  width += 2 * m.margin;
  const int height = (textRows + blankRows) * m.row + 2 * m.margin;
  const int left = std::max(0, (screenWidth - width) / 2);
  const int top = std::max(0, (screenHeight - height) / 2);
  FillBox(left, top, width, height, OverlayDarkBlue());
  SetDrawingFlags(1);
  int y = top + m.margin;
  DrawTextAt(left + m.margin, y, heading, TitleColour(), OverlayDarkBlue());
  // blankRows / 2 is 1 or 0, so one blank row follows the heading only when the gaps are kept.
  y += (1 + blankRows / 2) * m.row;
  for (const Line& line : lines) {
    DrawTextAt(left + m.margin, y, line.label, OverlayWhite(), OverlayDarkBlue());
    DrawTextAt(left + m.margin + labelWidth + m.gap, y, line.inputs, OverlayYellow(),
               OverlayDarkBlue());
    y += m.row;
  }
  // A second blank row separates the controls from the notes under the same rule.
  y += blankRows / 2 * m.row;
  for (const std::string& note : notes) {
    DrawTextAt(left + m.margin, y, note, OverlayTeal(), OverlayDarkBlue());
    y += m.row;
  }
  DrawTextAt(left + m.margin, y, goOn, TitleColour(), OverlayDarkBlue());
  EndDrawing();
}
