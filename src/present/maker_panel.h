#pragma once
// The maker's panel: while a data set is being made, the problems its readers found, over
// the game, in the words of --check.
#include <string>
#include <vector>

// Draws the panel with these lines (the first is the heading), at the top of the screen,
// each wrapped to its width; as many lines as fit, the last saying how many more there are.
void DrawMakerPanel(const std::vector<std::string>& lines);
