// Placeholder bodies for the world family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "world/object_table.h"
#include "world/tile_catalogue.h"
#include "world/world_files.h"

void ResetObjectTable() {}
void ScaleObject(int object) {}
void AnchorObject(int object) {}
void CaptureTypeTemplate(int object) {}
void CopyTypeIntoObject(int object, int type) {}
void ReadTileTypeList() {}
void LoadTypeDescriptor(int type) {}
void WriteTileListFiles() {}
void LoadTileImages() {}
void ClearWorld() {}
void LoadLevelWorld(const std::string& path) {}
void LoadDevWorld() {}
void SaveDevWorld() {}
void LoadGridWorld() {}
