/*
 * Tests ReadMapSettings, which reads the file named in engine.config.mapIniPath, by writing
 * records to a scratch map.txt and inspecting the grid, text and colour fields afterwards. The
 * grid cases show that values are derived as each record arrives, so the same records in another
 * order give another grid. Every case starts from freshly reset state with start values, because
 * the derived fields depend on what was read before.
 */
#include "config/map_settings.h"

#include <gtest/gtest.h>

#include <climits>

#include "config/config_files.h"
#include "runtime/process/program_end_catcher.h"
#include "state/engine_state.h"

namespace {

struct Grid {
  int mapCellsX, mapCellsY, tileSize, tileSizeRaw, raster;
};

struct MapCase {
  const char* name;
  KeyedRecords records;
  Grid expected;
};

class MapSettingsTest : public testing::Test {
 protected:
  void SetUp() override { ResetEngine(); }
  static void ResetEngine() {
    engine = EngineState{};
    SetStartValues();
  }
  // The same file name is rewritten each time, so each call reads only the records given to it.
  void ReadRecords(const KeyedRecords& records) {
    engine.config.mapIniPath = PutFile(scratch_, "map.txt", KeyedText(records));
    ReadMapSettings();
  }
  ScratchDirectory scratch_;
};

// Start values: 16 x 16 cells, tile size 16, raw size 0, raster 0.
TEST_F(MapSettingsTest, GridSizeDependsOnTheOrderOfTheRecords) {
  // Worked numbers: 640 / 32 gives 20 cells, but MAPDIMX before TILESIZE uses the start size, 640
  // / 16 = 40. TILESIZE 30 plus RASTER 2 gives 32 while the raw size stays 30. In build mode,
  // factor 2 turns 33 into 16. -33 / 16 gives -2, not -3. USEMAPSIZE 256 has low byte 0, so
  // MAPDIMY 480 still gives 480 / 16 = 30. The last three cases expect INT_MAX + 1 and INT_MIN /
  // -1 to come out as INT_MIN.
  const MapCase cases[] = {
      {"pixels over the tile size",
       {{"TILESIZE", "32"}, {"RASTER", "0"}, {"MAPDIMX", "640"}},
       {20, 16, 32, 32, 0}},
      {"pixels before the tile size use the start size",
       {{"MAPDIMX", "640"}, {"TILESIZE", "32"}},
       {40, 16, 32, 32, 0}},
      {"raster adds to the tile size", {{"TILESIZE", "30"}, {"RASTER", "2"}}, {16, 16, 32, 30, 2}},
      {"raster adds to the start size", {{"RASTER", "2"}}, {16, 16, 18, 0, 2}},
      {"map size ignores the pixel dimensions",
       {{"USEMAPSIZE", "1"}, {"MAPDIMX", "640"}, {"MAPDIMY", "480"}, {"MAPSIZE", "25"}},
       {25, 16, 16, 0, 0}},
      {"only the low 8 bits of USEMAPSIZE count",
       {{"USEMAPSIZE", "256"}, {"MAPDIMY", "480"}},
       {16, 30, 16, 0, 0}},
      {"division truncates toward zero",
       {{"MAPDIMX", "-33"}, {"MAPDIMY", "33"}},
       {-2, 2, 16, 0, 0}},
      {"factor before build mode is ignored",
       {{"DEVTILESIZEFACTOR", "2"}, {"BUILDMODE", "1"}},
       {16, 16, 16, 0, 0}},
      {"factor in build mode divides",
       {{"BUILDMODE", "1"}, {"TILESIZE", "33"}, {"DEVTILESIZEFACTOR", "2"}},
       {16, 16, 16, 33, 0}},
      {"factor needs build mode exactly 1",
       {{"BUILDMODE", "2"}, {"DEVTILESIZEFACTOR", "2"}},
       {16, 16, 16, 0, 0}},
      {"tile size 0 skips the pixel dimensions",
       {{"TILESIZE", "0"}, {"MAPDIMX", "640"}, {"MAPDIMY", "480"}},
       {16, 16, 0, 0, 0}},
      {"raster bringing the size to 0 skips them too",
       {{"TILESIZE", "2"}, {"RASTER", "-2"}, {"MAPDIMX", "640"}},
       {16, 16, 0, 2, -2}},
      {"factor 0 is skipped",
       {{"BUILDMODE", "1"}, {"DEVTILESIZEFACTOR", "0"}, {"MAPDIMX", "64"}},
       {4, 16, 16, 0, 0}},
      {"sum wraps around",
       {{"TILESIZE", "2147483647"}, {"RASTER", "1"}},
       {16, 16, INT_MIN, INT_MAX, 1}},
      {"quotient wraps around",
       {{"TILESIZE", "-1"}, {"MAPDIMX", "-2147483648"}},
       {INT_MIN, 16, -1, -1, 0}},
      {"factor quotient wraps around",
       {{"TILESIZE", "-2147483648"}, {"BUILDMODE", "1"}, {"DEVTILESIZEFACTOR", "-1"}},
       {16, 16, INT_MIN, INT_MIN, 0}},
  };
  for (const MapCase& c : cases) {
    // Without the reset, tile size and raster from one case would change the divisions in the
    // next.
    ResetEngine();
    ReadRecords(c.records);
    const Grid got{engine.config.mapCellsX, engine.config.mapCellsY, engine.config.tileSize,
                   engine.config.tileSizeRaw, engine.config.raster};
    EXPECT_EQ(got.mapCellsX, c.expected.mapCellsX) << c.name;
    EXPECT_EQ(got.mapCellsY, c.expected.mapCellsY) << c.name;
    EXPECT_EQ(got.tileSize, c.expected.tileSize) << c.name;
    EXPECT_EQ(got.tileSizeRaw, c.expected.tileSizeRaw) << c.name;
    EXPECT_EQ(got.raster, c.expected.raster) << c.name;
  }
}

// WORLDMODE is given twice and the later "GRID" wins. USEMAPSIZE 384 is 0x180, whose low byte 0x80
// read as a signed 8-bit value gives -128.
TEST_F(MapSettingsTest, TextsAndSwitches) {
  ReadRecords({{"TILEFILE", "_DATA\\gfx.txt"},
               {"BUILDMODE", "2"},
               {"WORLDMODE", "FREE"},
               {"WORLDOBJECTS", "999"},
               {"USEMAPSIZE", "384"},
               {"WORLDMODE", "GRID"}});
  EXPECT_EQ(engine.config.tileFile, "_DATA\\gfx.txt");
  EXPECT_EQ(engine.config.buildMode, 2);
  EXPECT_EQ(engine.config.worldMode, "GRID");
  EXPECT_EQ(engine.config.worldObjects, 999);
  EXPECT_EQ(engine.config.useMapSize, -128);
}

// CLEARCOLOUR: red, green and blue from 0 to 255; a value that is no such colour is not
// used, and an earlier usable one stays.
TEST_F(MapSettingsTest, ClearColour) {
  struct Case {
    const char* value;
    bool used;
    int colour;
  };
  const Case cases[] = {
      {"0,0,40", true, 0x280000},
      {"255, 128, 0", true, 0x0080FF},
      {"10 20 30", true, 0x1E140A},
      {" 1,2,3 ", true, 0x030201},
      {"0,0,256", false, 0},
      {"0,0", false, 0},
      {"0,0,0,0", false, 0},
      {"-1,0,0", false, 0},
      {"red", false, 0},
      {"", false, 0},
      {"1.5,0,0", false, 0},
      {"99999999999,0,0", false, 0},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE labels every expectation in this pass with the value being tried.
    SCOPED_TRACE(c.value);
    ResetEngine();
    EXPECT_EQ(engine.config.clearColourSet, 0) << "none at the start";
    ReadRecords({{"CLEARCOLOUR", c.value}});
    EXPECT_EQ(engine.config.clearColourSet, c.used ? 1 : 0);
    EXPECT_EQ(engine.config.clearColour, c.colour);
    // A usable colour is read first, then the case's value. An unusable value must leave 0x030201
    // in place rather than clearing it.
    ReadRecords({{"CLEARCOLOUR", "1,2,3"}, {"CLEARCOLOUR", c.value}});
    EXPECT_EQ(engine.config.clearColour, c.used ? c.colour : 0x030201)
        << "an unusable value keeps the earlier one";
  }
}

// A missing map file ends the program with its own box. The grid keeps its start width of 16
// cells, showing nothing was applied.
TEST_F(MapSettingsTest, MissingFileShowsTheMapBoxAndEndsTheProgram) {
  engine.config.mapIniPath = scratch_.Path() + "missing-map.txt";
  const ProgramEndReport report = RunUntilProgramEnd(ReadMapSettings);
  EXPECT_TRUE(report.ended);
  EXPECT_TRUE(Contains(report.boxes, "Debug Error Message")) << report.boxes;
  EXPECT_TRUE(Contains(report.boxes, "MapIni FAIL")) << report.boxes;
  EXPECT_EQ(engine.config.mapCellsX, 16);
}

}  // namespace
