#pragma once
// The tile catalogue: tile type list, type descriptors, generated lists and tile images.

void ReadTileTypeList();
void LoadTypeDescriptor(int type);   // the type's name is in engine.typeName
void WriteTileListFiles();
void LoadTileImages();
