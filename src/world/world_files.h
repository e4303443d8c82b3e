#pragma once
// World files: level worlds, the editor's world file and the grid file.
#include <string>

void ClearWorld();
void LoadLevelWorld(const std::string& path);
void LoadDevWorld();
void SaveDevWorld();
void LoadGridWorld();
