#pragma once
// The tile catalogue: tile type list, type descriptors, generated lists and tile images.
#include <string>
#include <vector>

struct TileType;

void ReadTileTypeList();
// The names the last ReadTileTypeList read, type number = index.
const std::vector<std::string>& TileTypeNames();
// For a reader of the list of its own (the data-set checker): the names the list gave.
void NoteTileTypeNames(const std::vector<std::string>& names);
// The type's name is in engine.paths.typeName. Mistakes in the descriptor (unknown keys, with the
// nearest known one, values that are not numbers) are reported as maker's problems, and so
// is a missing descriptor, before one is made.
void LoadTypeDescriptor(int type);
// Reports that the type named in engine.paths.typeName has no descriptor, and what start-up does
// about it (the type list's line of the type is type + 1).
void ReportMissingDescriptor(int type);
// Why the file at `path` (an engine path) cannot be made: its folder is missing or cannot be
// written; empty when it can.
std::string WhyFileCannotBeMade(const std::string& path);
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
// True once LoadTileImages has read the graphics list for this engine record, and the number
// of types it gave a picture (or a placeholder): types 0 to that number - 1.
bool TilePicturesLoaded();
int TypesGivenPictures();
// The picture file (as the engine names it) that the last LoadTileImages loaded for the type;
// empty when the type got none.
std::string TypePicturePath(int type);
