#pragma once
// The manual page's part on the player's settings file that lists what the program's tables
// hold: the keys and their values, the bindable actions and what writes the file. The
// shipped page (packaging/orbix.6.in) carries this text between two marks, and a test keeps
// it the program's own.
#include <string>

// The roff text, ending in a newline.
std::string ManualSettingsText();

// The lines that open and close that text in the page.
inline constexpr const char* kManualSettingsBegin =
    ".\\\" From here to the closing mark the text is made from the program's tables";
inline constexpr const char* kManualSettingsEnd = ".\\\" End of the text made from the tables";
