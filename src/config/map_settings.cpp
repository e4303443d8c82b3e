#include "config/map_settings.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "config/keyed_file.h"
#include "config/setting_bounds.h"
#include "config/setting_tables.h"
#include "runtime/base/text.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/windows.h"
#include "state/engine_state.h"

namespace {

// Numbers in the file are not range-checked, so sums and quotients wrap around as 32-bit
// arithmetic does instead of overflowing.
int WrappingSum(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int WrappingQuotient(int dividend, int divisor) {
  if (dividend == INT_MIN && divisor == -1) return INT_MIN;
  return dividend / divisor;
}

// A pixel dimension over the tile size gives a cell count; with a tile size of 0 there is
// no cell count to give, so the record is skipped.
void SetCellsFromPixels(int& cells, const std::string& value) {
  if (engine.useMapSize != 0 || engine.tileSize == 0) return;
  cells = WrappingQuotient(TextToInt(value), engine.tileSize);
}

const KeyedSetting kMapSettings[] = {
    {"TILEFILE", [](const std::string& v) { engine.tileFile = v; }},
    {"MAPSIZE", [](const std::string& v) { engine.mapCellsX = TextToInt(v); }, true},
    {"TILESIZE",
     [](const std::string& v) {
       engine.tileSize = TextToInt(v);
       engine.tileSizeRaw = engine.tileSize;
     },
     true},
    {"RASTER",
     [](const std::string& v) {
       engine.raster = TextToInt(v);
       engine.tileSize = WrappingSum(engine.tileSize, engine.raster);
     },
     true},
    {"USEMAPSIZE",
     [](const std::string& v) { engine.useMapSize = static_cast<int8_t>(TextToInt(v)); }, true},
    {"MAPDIMX", [](const std::string& v) { SetCellsFromPixels(engine.mapCellsX, v); }, true},
    {"MAPDIMY", [](const std::string& v) { SetCellsFromPixels(engine.mapCellsY, v); }, true},
    {"BUILDMODE", [](const std::string& v) { engine.buildMode = TextToInt(v); }, true},
    {"DEVTILESIZEFACTOR",
     [](const std::string& v) {
       const int factor = TextToInt(v);
       if (engine.buildMode != 1 || factor == 0) return;
       engine.tileSize = WrappingQuotient(engine.tileSize, factor);
     },
     true},
    {"WORLDMODE", [](const std::string& v) { engine.worldMode = v; }},
    {"WORLDOBJECTS", [](const std::string& v) { engine.worldObjects = TextToInt(v); }, true},
    {"CLEARCOLOUR",
     [](const std::string& v) {
       const std::optional<int> colour = UsableColour(v);
       if (!colour) {
         ReportUnusedSetting("CLEARCOLOUR", v, "nothing clears the screen between frames");
         return;
       }
       engine.clearColour = *colour;
       engine.clearColourSet = 1;
     }},
};

}  // namespace

void ReadMapSettings() {
  if (ReadKeyedFile(engine.mapIniPath, kMapSettings)) return;
  ShowMessageBox("Debug Error Message", "MapIni FAIL", 0);
  EndProgram();
}

std::span<const KeyedSetting> MapSettingKeys() { return kMapSettings; }
