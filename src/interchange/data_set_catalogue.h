#pragma once
// The tile catalogue of the data set in the current directory, read as start-up reads it
// but without a screen, for the Tiled export and import.
#include <string>
#include <utility>
#include <vector>

struct CatalogueType {
  std::string name;     // from the tile type list
  std::string picture;  // the picture file as the engine names it; empty when none loaded
  int width = 0;        // of the picture
  int height = 0;
  std::vector<std::pair<std::string, std::string>> descriptor;  // keys and values, file order
};

// Reads the configuration chain, the tile type list with its descriptors and the tile
// pictures into the engine state and returns the types; false (with a one-line reason) when
// the current directory holds no data set the engine could start on. Writes no file.
bool LoadDataSetCatalogue(std::vector<CatalogueType>& types, std::string& error);

// The names of the tile type list (engine.config.tileIniPath) as the type list reader reads them,
// up to "POINTER".
std::vector<std::string> TypeNames();
