#pragma once
// The words the program was started with, as UTF-8 text like every other text of the
// program. Windows hands main() its arguments in the system's code page (whatever the
// program's manifest asks for, Wine 8 included), where a folder named "spiel-ä" is another
// name or none; its own wide command line is the one to read there.
#include <string>
#include <vector>

// argv[0] first; argc and argv are main()'s.
std::vector<std::string> ProgramArguments(int argc, char** argv);
