/*
 * Holds the key table of the map settings file. Several entries use fields that earlier records
 * have set, so record order matters. RASTER adds to the TILESIZE read so far. MAPDIMX and MAPDIMY
 * divide by the current tile size, and only apply when useMapSize is 0 at that moment.
 * DEVTILESIZEFACTOR divides only when BUILDMODE 1 was read before it. ReadMapSettings ends the
 * program when the file cannot be opened.
 */
#include "config/map_settings.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "config/keyed_file.h"
#include "config/setting_bounds.h"
#include "config/setting_keys.h"
#include "config/setting_tables.h"
#include "runtime/base/text.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"

namespace {

// Numbers in the file are not range-checked, so sums and quotients wrap around as 32-bit
// arithmetic does instead of overflowing.
int WrappingSum(int a, int b) {
  // Unsigned addition wraps modulo 2^32: 2147483647 + 1 gives -2147483648.
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int WrappingQuotient(int dividend, int divisor) {
  // INT_MIN / -1 overflows int, so the wrapped result is returned directly. Callers must keep the
  // divisor non-zero.
  if (dividend == INT_MIN && divisor == -1) return INT_MIN;
  return dividend / divisor;
}

// A pixel dimension over the tile size gives a cell count; with a tile size of 0 there is
// no cell count to give, so the record is skipped.
void SetCellsFromPixels(int& cells, const std::string& value) {
  // Example: with useMapSize 0 and tileSize 32, MAPDIMX 640 gives 20 columns. The test uses
  // useMapSize as it stands when this record is read.
  if (engine.config.useMapSize != 0 || engine.config.tileSize == 0) return;
  cells = WrappingQuotient(TextToInt(value), engine.config.tileSize);
}

namespace k = setting_key;

const KeyedSetting kMapSettings[] = {
    {.key = k::kGraphicsList,
     .apply = [](const std::string& v) { engine.config.tileFile = v; },
     .words = "the graphics list"},
    {.key = k::kMapSize,
     .apply = [](const std::string& v) { engine.config.mapCellsX = TextToInt(v); },
     .number = true,
     .words = "columns of the editor grid"},
    {.key = k::kTileSize,
     .apply =
         [](const std::string& v) {
           engine.config.tileSize = TextToInt(v);
           // tileSizeRaw keeps the value as written; later RASTER and factor records change only
           // tileSize.
           engine.config.tileSizeRaw = engine.config.tileSize;
         },
     .number = true,
     .words = "cell size of the editor grid in pixels"},
    {.key = k::kRaster,
     .apply =
         [](const std::string& v) {
           engine.config.raster = TextToInt(v);
           // Example: TILESIZE 32 then RASTER 2 gives 34. A second RASTER record adds again.
           engine.config.tileSize = WrappingSum(engine.config.tileSize, engine.config.raster);
         },
     .number = true,
     .words = "added to `TILESIZE`"},
    {.key = k::kUseMapSize,
     .apply =
         [](const std::string& v) { engine.config.useMapSize = static_cast<int8_t>(TextToInt(v)); },
     .number = true,
     .words = "0: `MAPDIMX` and `MAPDIMY` give the grid in pixels"},
    {.key = k::kMapDimX,
     .apply = [](const std::string& v) { SetCellsFromPixels(engine.config.mapCellsX, v); },
     .number = true,
     .words = "grid width in pixels (with `USEMAPSIZE` 0)"},
    {.key = k::kMapDimY,
     .apply = [](const std::string& v) { SetCellsFromPixels(engine.config.mapCellsY, v); },
     .number = true,
     .words = "grid height in pixels (with `USEMAPSIZE` 0)"},
    {.key = k::kBuildMode,
     .apply = [](const std::string& v) { engine.config.buildMode = TextToInt(v); },
     .number = true,
     .words = "1 starts in the editor, 0 in the game"},
    {.key = k::kDevTileSizeFactor,
     .apply =
         [](const std::string& v) {
           const int factor = TextToInt(v);
           // A factor of 0 is skipped to avoid dividing by zero. Example: BUILDMODE 1, tile size
           // 32, factor 2 gives 16.
           if (engine.config.buildMode != 1 || factor == 0) return;
           engine.config.tileSize = WrappingQuotient(engine.config.tileSize, factor);
         },
     .number = true,
     .words = "with `BUILDMODE` 1: `TILESIZE` is divided by it"},
    {.key = k::kWorldMode,
     .apply = [](const std::string& v) { engine.config.worldMode = v; },
     .words = "`FREE`: the full editor (place anywhere, undo, save); anything else the GRID "
              "editor"},
    {.key = k::kWorldObjects,
     .apply = [](const std::string& v) { engine.config.worldObjects = TextToInt(v); },
     .number = true,
     .words = "highest object index: a level holds at most this + 1 objects"},
    {.key = k::kClearColour,
     .apply =
         [](const std::string& v) {
           const std::optional<int> colour = UsableColour(v);
           // An unusable colour is reported and leaves clearColour and clearColourSet as they
           // were.
           if (!colour) {
             ReportUnusedSetting(k::kClearColour, v, kWithoutClearColour);
             return;
           }
           engine.config.clearColour = *colour;
           // clearColourSet marks that the key was given; without it, frames are not cleared.
           engine.config.clearColourSet = true;
         },
     .bound = SettingBound::kColour,
     .words = "red, green and blue (0 to 255, separated by commas or blanks): every frame starts "
              "filled with this colour (`0,0,40` a dark blue). Absent, nothing clears the "
              "screen between frames; see Level and world files"},
};

}  // namespace

void ReadMapSettings() {
  // A non-zero result means the file opened, whatever its records held.
  if (ReadKeyedFile(engine.config.mapIniPath, kMapSettings)) return;
  ShowMessageBox("Debug Error Message", "MapIni FAIL", 0);
  EndProgram();
}

std::span<const KeyedSetting> MapSettingKeys() { return kMapSettings; }
