#pragma once
// orbix --new-game DIR: a small, complete game to start from, in a folder that is new or
// empty, made beside it and renamed into place once whole. What was made is said on `out`,
// problems on `err`, with the system's reason; the result is the exit code: 0 made, 1 the
// game could not be written whole (nothing of it is left), 2 nothing written (a folder in
// the way).
#include <ostream>
#include <string>

int MakeNewGame(const std::string& folder, std::ostream& out, std::ostream& err);
