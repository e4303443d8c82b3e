// The grid editor's world file: one cell value per line, column by column. Its values have
// no meaning in this game; loading it clears the world.
#include <algorithm>
#include <cstdint>

#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "world/world_file_format.h"
#include "world/world_files.h"

void LoadGridWorld() {
  ClearWorld();
  TextFile file = TextFile::OpenForRead(engine.config.developePath + kGridWorldFile);
  if (!file) return;
  // Wide counts: the map size comes from a settings file and may be anything. Reading stops
  // at the end of the file, since the cells beyond it would all read as 0.
  const int64_t columns = std::max<int64_t>(int64_t{engine.config.mapCellsX} + 1, 0);
  const int64_t rows = std::max<int64_t>(int64_t{engine.config.mapCellsY} + 1, 0);
  const int64_t cells = columns * rows;
  for (int64_t cell = 0; cell < cells && !file.AtEnd(); ++cell) file.ReadLine();
  file.Close();
}
