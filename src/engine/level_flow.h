#pragma once
// Level changes: which file a level number names, and what a freshly loaded level gets.
#include <string>

// gameBasePath + the decimal level number ("-" for negative ones) + levelFileExtension.
std::string LevelFileName(int level);
// Loads the world of currentLevel when it is not the level loaded last.
void LoadLevelIfChanged();
// Puts the pooled object classes (shots, explosions, banners and the like) to sleep until a
// behaviour wakes them.
void DeactivateFixedKinds();
// The pooled classes DeactivateFixedKinds puts to sleep, by object id.
bool IsFixedKind(int id);
