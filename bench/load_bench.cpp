// Cost of LoadLevelWorld on a generated level file of 10,000 or 100,000 objects over eight
// tile types: reading the records, making a quad per object, scaling. The time per object
// (ns_per_object) should not grow with the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "runtime/draw/quads.h"
#include "runtime/screen/image_store.h"
#include "state/engine_state.h"
#include "world/object_table.h"
#include "world/world_files.h"

namespace {

// Eight tile types, so the catalogue tables below and the type numbers LevelText writes (0 to 7)
// share this bound.
constexpr int kTypes = 8;

// Builds the type catalogue the loader looks objects up in. Each type gets a 32x32 grey image
// stored under its index, a quad made from it, and a size of 32 by 32. Odd types collide and even
// ones do not (t % 2). tileTypes holds kTypes + 1 entries and the quad and size tables kTypes + 2;
// the extra entries stay default.
void MakeCatalogue() {
  engine.tileTypes.assign(kTypes + 1, TileType{});
  engine.typeQuad.assign(kTypes + 2, 0);
  engine.typeWidth.assign(kTypes + 2, 0);
  engine.typeHeight.assign(kTypes + 2, 0);
  for (int t = 0; t < kTypes; ++t) {
    engine.tileTypes[t].active = 1;
    engine.tileTypes[t].transparency = 255;
    engine.tileTypes[t].collision = t % 2;
    auto image = std::make_unique<Image>();
    image->width = image->height = 32;
    image->mode = 5;
    image->pixels.assign(32 * 32, 0xFF808080u);
    StoreImage(t, std::move(image));
    engine.typeQuad[t] = MakeQuad(-1, t);
    engine.typeWidth[t] = engine.typeHeight[t] = 32;
  }
}

// The fixed seed gives every run the same file. Each record is TILE, then type, x, y, width,
// height and layer, one per CRLF line; the closing marker ends the records.
std::string LevelText(int objects) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> type(0, kTypes - 1), x(-2000, 200000), y(0, 780), size(8, 64),
      layer(0, 15);
  std::string text;
  text.reserve(static_cast<size_t>(objects) * 40);
  for (int i = 0; i < objects; ++i) {
    text += "TILE\r\n" + std::to_string(type(random)) + "\r\n" + std::to_string(x(random)) +
            "\r\n" + std::to_string(y(random)) + "\r\n" + std::to_string(size(random)) + "\r\n" +
            std::to_string(size(random)) + "\r\n" + std::to_string(layer(random)) + "\r\n";
  }
  return text + "ENGINETILEINFOEND\r\n";
}

// All setup happens once, outside the timed loop. The base size (1280x800) and the screen size
// (1920x1080) differ.
void BM_LoadLevelWorld(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  engine = EngineState{};
  SetStartValues();
  engine.config.resBaseW = 1280;
  engine.config.resBaseH = 800;
  engine.config.screenWidth = 1920;
  engine.config.screenHeight = 1080;
  // The object limit equals the file's count, and the check below expects the loader to fill the
  // table exactly to it.
  engine.config.worldObjects = objects;
  ResetObjectTable();
  MakeCatalogue();
  // The process id in the name keeps runs started at the same time from sharing a file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("orbix_load_bench_" + std::to_string(getpid()) + ".dll");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // first load.
  std::ofstream(path, std::ios::binary) << LevelText(objects);
  engine.world.hudFontLoaded = true;
  for (auto _ : state) {
    engine.flow.currentLevel = 1;
    LoadLevelWorld(path.string());
    // lastObject is the index of the last object loaded, so a whole load of 10,000 leaves 9,999;
    // any other value marks the run as failed.
    if (engine.world.lastObject != objects - 1) state.SkipWithError("level not loaded whole");
  }
  std::filesystem::remove(path);
  // The inverted rate divides run time by objects loaded: 2 ms per load of 10,000 objects shows as
  // 200 ns.
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(objects) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_LoadLevelWorld)
    ->ArgName("objects")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
