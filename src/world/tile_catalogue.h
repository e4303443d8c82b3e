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
// The picture file (as the engine names it) that the last LoadTileImages loaded for the type;
// empty when the type got none.
std::string TypePicturePath(int type);
