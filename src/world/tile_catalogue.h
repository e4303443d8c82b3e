#pragma once
// The tile catalogue: tile type list, type descriptors, generated lists and tile images.
#include <string>

void ReadTileTypeList();
void LoadTypeDescriptor(int type);   // the type's name is in engine.typeName
// True for a descriptor key whose value is read as a number (every known key but the
// post-effect text).
bool IsNumericDescriptorKey(const std::string& key);
void WriteTileListFiles();
void LoadTileImages();
