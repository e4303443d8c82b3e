#pragma once
// Title lines and the resolution warning, drawn inside the HUD's drawing pass.
#include <string>
#include <vector>

// Draws the warning text (on screens narrower than 1024 pixels) and, while the title level
// is loaded, the title lines, laid out together.
void DrawScreenText(const std::string& text);

// The title's lines, top to bottom, and the warning for a screen of that width.
const std::vector<std::string>& ScreenTitleLines();
std::string ResolutionWarning(float screenWidth);
