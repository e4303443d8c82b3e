#pragma once
// Where the font file of a family lies. On Linux fontconfig answers, with its aliases (Arial
// -> Liberation Sans) and any sans face behind an unknown name. On Windows the fonts folder
// (%WINDIR%\Fonts) answers for the families Windows lists, "Arial" behind an unknown one,
// and the free font that comes with the game (fonts\ beside orbix.exe) when neither is there.
#include <string>

struct FontFile {
  std::string path;
  int index = 0;  // the face within a collection
};

// False when no scalable font is found at all.
bool FindFontFile(const std::string& family, bool bold, bool italic, FontFile& file);
