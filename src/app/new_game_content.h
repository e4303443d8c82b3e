#pragma once
// What a new game holds besides its pictures and sounds: the configuration chain, the tile
// types with their descriptors, the graphics list, the levels and the README, as text files
// named by their path in the data directory.
#include <string>
#include <vector>

#include "app/new_game_art.h"
#include "world/world_record.h"

struct TextFileContent {
  std::string path;                // in the data directory, "/" between folders
  std::vector<std::string> lines;  // written with CR LF, as the engine writes
};

struct WorldFileContent {
  std::string path;
  std::vector<WorldRecord> records;
};

struct NewGameContent {
  std::vector<TextFileContent> texts;
  std::vector<WorldFileContent> worlds;
  // Each level file and the Tiled map made of it under maps/.
  std::vector<std::pair<std::string, std::string>> maps;
};

// Objects are placed at the size of their picture in `art`.
NewGameContent NewGameText(const std::vector<ArtPicture>& art);
