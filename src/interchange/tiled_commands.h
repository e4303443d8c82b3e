#pragma once
// orbix --export-tiled and --import-tiled. Messages go to `err`, one line each; the result is
// the exit code: 0 done in full, 1 written with things left out (each reported), 2 nothing
// written. What --dry-run would write goes to `out`.
#include <ostream>
#include <string>

struct TiledRequest {
  std::string from;           // the world file (export) or the map (import), as given
  std::string to;             // the map (export) or the world file (import), as given
  std::string dataDirectory;  // empty: the nearest folder above the world file with a data set
  bool force = false;         // import even when the world would lose a layer's objects, or all
  bool dryRun = false;        // say what the import would write, and write nothing
};

int ExportTiledMap(const TiledRequest& request, std::ostream& err);
int ImportTiledMap(const TiledRequest& request, std::ostream& out, std::ostream& err);
