#pragma once
// Window titles and message texts come from data files written on Windows in its 8-bit
// character set; SDL wants UTF-8.
#include <string>

// Valid UTF-8 (plain ASCII included) is kept; any other text is read as Latin-1.
std::string TextForDisplay(const std::string& bytes);
