#pragma once
// The manual page's parts that list what the program's tables hold: the settings file's
// keys and their values, the bindable actions and what writes the file; and the rows of the
// settings over the game. The shipped page (packaging/orbix.6.in) carries each part between
// two marks, and a test keeps them the program's own.
#include <span>
#include <string>

struct ManualPart {
  const char* name;       // in the marks: ".\" ... made from the program's tables: NAME"
  std::string (*text)();  // roff, ending in a newline
};

std::span<const ManualPart> ManualParts();

// The lines that open and close a part in the page.
std::string ManualPartBegin(const ManualPart& part);
std::string ManualPartEnd(const ManualPart& part);
