#pragma once
// Where a world may be written by a tool: --import-tiled, and --watch on behalf of a map that
// names its level. On top of what every write of the program passes (write_confinement.h),
// a world goes only into a level file: a map names its level itself, and a descriptor, a
// tile list or the program's own files also end in the levels' extension.
#include <string>

// Why a world may not be written at `path` (as the file layer resolves names); empty when it
// may. Refused: whatever WriteRefusal refuses below the confinement root; a name without the
// levels' extension; and inside the data directory (the current one), a file outside the
// folders of the level files (that of gameBasePath) and of the editor's world file, or inside
// the descriptors' folder.
std::string LevelWriteRefusal(const std::string& path);
