#pragma once
// orbix --export-tiled and --import-tiled, run in a data directory. Messages go to `err`,
// one line each; the result is the exit code: 0 done in full, 1 written with things left
// out (each reported), 2 nothing written.
#include <ostream>
#include <string>

int ExportTiledMap(const std::string& worldPath, const std::string& mapPath, std::ostream& err);
int ImportTiledMap(const std::string& mapPath, const std::string& worldPath, std::ostream& err);
