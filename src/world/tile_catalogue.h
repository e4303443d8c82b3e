#pragma once
// The tile catalogue: tile type list, type descriptors, generated lists and tile images.
#include <string>
#include <vector>

struct TileType;

void ReadTileTypeList();
void LoadTypeDescriptor(int type);   // the type's name is in engine.typeName
// True for a descriptor key whose value is read as a number (every known key but the
// post-effect text).
bool IsNumericDescriptorKey(const std::string& key);
// Applies one key and value line of a descriptor to the type, as the reader does: a key
// not read into a field makes the type active.
void ApplyDescriptorPair(TileType& type, const std::string& key, const std::string& value);
void WriteTileListFiles();
void LoadTileImages();
// The load mode of tile pictures: a texture, keeping an alpha channel when PICTUREALPHA asks.
int TileImageMode();
// The picture file (as the engine names it) that the last LoadTileImages loaded for the type;
// empty when the type got none.
std::string TypePicturePath(int type);
