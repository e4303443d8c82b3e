#pragma once
// Title lines and the resolution warning, drawn inside the HUD's drawing pass.
#include <string>

void DrawScreenText(const std::string& text);
