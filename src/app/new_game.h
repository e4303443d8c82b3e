#pragma once
// orbix --new-game DIR: a small, complete game to start from, in a folder that is new or
// empty. What was made is said on `out`, problems on `err`; the result is the exit code: 0 made, 1 the folder was used but
// the game could not be written whole, 2 nothing written (a folder in the way).
#include <ostream>
#include <string>

int MakeNewGame(const std::string& folder, std::ostream& out, std::ostream& err);
