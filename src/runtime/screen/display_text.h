#pragma once
// Window titles and message texts come from data files written on Windows in its 8-bit
// character set; SDL wants UTF-8.
#include <cstddef>
#include <string>

// Valid UTF-8 (plain ASCII included) is kept; any other text is read as Latin-1.
std::string TextForDisplay(const std::string& bytes);

// Window titles are cut to this many characters: the window system refuses a title of
// megabytes with an error that ends the program.
inline constexpr size_t kLongestTitle = 255;
// TextForDisplay, cut to kLongestTitle characters.
std::string TitleForDisplay(const std::string& bytes);
