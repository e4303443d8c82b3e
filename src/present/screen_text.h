#pragma once
// Title lines and the resolution warning, drawn inside the HUD's drawing pass.
#include <string>
#include <vector>

// Draws the warning text (when the display is narrower than 1024 pixels) and, while the
// title level is loaded, the title lines, laid out together, above the debug block when
// that shows.
void DrawScreenText(const std::string& text);

// The width of the display the player sees (a window's inside or the full screen, bars
// included), which the warning names; under 1024 the warning shows on the title.
int ShownDisplayWidth();
bool DisplayBelowSupportedWidth();

// The title's lines, top to bottom, and the warning for a screen of that width.
const std::vector<std::string>& ScreenTitleLines();
std::string ResolutionWarning(float displayWidth);
