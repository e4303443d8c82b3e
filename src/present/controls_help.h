#pragma once
// The controls help: a panel over the game listing what each control does and what it is
// bound to, shown and hidden by the player.
#include <span>
#include <string>
#include <vector>

#include "runtime/input/actions.h"

void ToggleControlsHelp();
bool ControlsHelpShown();
void DrawControlsHelp();

// The game's own controls, in the order the help and the settings list them.
std::span<const GameAction> ListedControls();
// The inputs as the player reads them ("Space, Mouse Left, Pad 2 (A)"); "(none)" for none.
std::string BindingText(GameAction action, const std::vector<InputBinding>& inputs);
