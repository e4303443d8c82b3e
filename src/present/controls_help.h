#pragma once
// The controls help: a panel over the game listing what each control does and what it is
// bound to, shown and hidden by the player.

void ToggleControlsHelp();
bool ControlsHelpShown();
void DrawControlsHelp();
