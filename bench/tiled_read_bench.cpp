// Peak memory of each Tiled reader on a 10 MB input: a TMX and a JSON map of ordinary
// objects, the same with sixteen properties to each object, a map naming a TSX and a JSON tileset
// of 10 MB, a project file, the level lookup of --watch, and a JSON map of empty objects (refused
// by the allowance). Each reading runs in a child process of its own; peak_MiB is the child's
// largest resident size, growth_MiB what the reading added to it, bytes_per_byte that growth for
// each byte of the input, and read whether the reading took the input (1) or refused it (0). Then
// the time a map of N objects over a tileset of N tiles takes to become a world: the time per
// object (ns_per_object) should not grow with N.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "interchange/tiled_conversion.h"
#include "interchange/tiled_formats.h"
#include "interchange/tiled_level_lookup.h"

namespace {

constexpr size_t kInputBytes = 10 * 1000 * 1000;

std::string Grown(const std::string& head, const std::function<std::string(int)>& item,
                  const std::string& separator, const std::string& tail) {
  std::string text = head;
  for (int i = 1; text.size() < kInputBytes; ++i) text += (i > 1 ? separator : "") + item(i);
  return text + tail;
}

std::string TmxMap() {
  return Grown(
      R"(<map width="80" height="50" tilewidth="16" tileheight="16"><properties>)"
      R"(<property name="orbix level" type="file" value="../LEVELS/LEVEL1.dll"/></properties>)"
      R"(<objectgroup id="1" name="layer 1">)",
      [](int i) {
        return "\n  <object id=\"" + std::to_string(i) + "\" gid=\"1\" x=\"" +
               std::to_string(i * 37 % 100000) + "\" y=\"" + std::to_string(i * 11 % 480) +
               "\" width=\"64\" height=\"32\"/>";
      },
      "", "</objectgroup></map>");
}

std::string JsonMap() {
  return Grown(
      R"({"type":"map","width":80,"height":50,"tilewidth":16,"tileheight":16,"layers":[)"
      R"({"type":"objectgroup","id":1,"name":"layer 1","objects":[)",
      [](int i) {
        return R"({"gid":1,"height":32,"id":)" + std::to_string(i) +
               R"(,"name":"","rotation":0,"type":"","visible":true,"width":64,"x":)" +
               std::to_string(i * 37 % 100000) + R"(,"y":)" + std::to_string(i * 11 % 480) + "}";
      },
      ",",
      R"(]}],"properties":[{"name":"orbix level","type":"file","value":"../LEVELS/LEVEL1.dll"}]})");
}

// Objects that each carry many one-letter properties: the densest ordinary map, the most
// structure for each byte that Tiled writes.
std::string TmxMapOfProperties() {
  return Grown(R"(<map width="80" height="50" tilewidth="16" tileheight="16">)"
               R"(<objectgroup id="1" name="layer 1">)",
               [](int i) {
                 std::string object = "<object id=\"" + std::to_string(i) +
                                      "\" gid=\"1\" x=\"1\" y=\"1\"><properties>";
                 for (int k = 0; k < 16; ++k)
                   object += "<property name=\"" + std::string(1, static_cast<char>('a' + k)) +
                             "\" value=\"1\"/>";
                 return object + "</properties></object>";
               },
               "", "</objectgroup></map>");
}

std::string JsonMapOfProperties() {
  return Grown(R"({"type":"map","width":80,"height":50,"tilewidth":16,"tileheight":16,"layers":[)"
               R"({"type":"objectgroup","id":1,"name":"layer 1","objects":[)",
               [](int i) {
                 std::string object = R"({"gid":1,"id":)" + std::to_string(i) +
                                      R"(,"x":1,"y":1,"properties":[)";
                 for (int k = 0; k < 16; ++k)
                   object += std::string(k ? "," : "") + R"({"name":")" +
                             std::string(1, static_cast<char>('a' + k)) + R"(","value":"1"})";
                 return object + "]}";
               },
               ",", "]}]}");
}

std::string TsxTileset() {
  return Grown(R"(<tileset name="many" tilewidth="6" tileheight="6">)",
               [](int i) {
                 return "<tile id=\"" + std::to_string(i) + "\"><image source=\"../GFX/picture" +
                        std::to_string(i) + ".png\" width=\"6\" height=\"6\"/></tile>";
               },
               "", "</tileset>");
}

std::string JsonTileset() {
  return Grown(R"({"type":"tileset","tilewidth":6,"tileheight":6,"tiles":[)",
               [](int i) {
                 return R"({"id":)" + std::to_string(i) + R"(,"image":"../GFX/picture)" +
                        std::to_string(i) + R"(.png","imagewidth":6,"imageheight":6})";
               },
               ",", "]}");
}

std::string Project() {
  return Grown(R"({"automappingRulesFile":"","commands":[],"folders":[)",
               [](int i) { return "\"maps/folder" + std::to_string(i) + "\""; }, ",", "]}");
}

std::string EmptyObjects() {
  return Grown(R"({"type":"map","layers":[{"type":"objectgroup","objects":[)",
               [](int) { return "{}"; }, ",", "]}]}");
}

// The tileset the benchmark's maps name, whatever its path.
std::string& NamedTileset() {
  static std::string text;
  return text;
}

bool ReadNamedTileset(const std::string&, std::string& text, std::string&) {
  text = NamedTileset();
  return true;
}

// The largest resident size, in KiB, of a child process that runs `work`; `read` tells
// whether the work read its input (a map the allowance refused did not).
long ChildPeakKb(const std::function<bool()>& work, bool* read = nullptr) {
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  if (read) *read = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return usage.ru_maxrss;
}

void ReportPeak(benchmark::State& state, const std::string& input,
                const std::function<bool()>& work) {
  long baseline = 0, peak = 0;
  bool read = false;
  for (auto _ : state) {
    baseline = ChildPeakKb([] { return true; });
    peak = ChildPeakKb(work, &read);
  }
  state.counters["read"] = read ? 1 : 0;
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
  state.counters["growth_MiB"] = static_cast<double>(peak - baseline) / 1024;
  state.counters["bytes_per_byte"] = static_cast<double>(peak - baseline) * 1024 /
                                     static_cast<double>(input.size());
}

void ReadMap(benchmark::State& state, const std::string& text) {
  ReportPeak(state, text, [&text] {
    TiledMap map;
    std::string error;
    return ReadTiledMap(text, "maps", ReadNamedTileset, map, error);
  });
}

void BM_TmxMap(benchmark::State& state) { ReadMap(state, TmxMap()); }
void BM_JsonMap(benchmark::State& state) { ReadMap(state, JsonMap()); }
void BM_JsonMapOfEmptyObjects(benchmark::State& state) { ReadMap(state, EmptyObjects()); }
void BM_TmxMapOfProperties(benchmark::State& state) { ReadMap(state, TmxMapOfProperties()); }
void BM_JsonMapOfProperties(benchmark::State& state) { ReadMap(state, JsonMapOfProperties()); }

void ReadNamingTileset(benchmark::State& state, const std::string& tileset,
                       const std::string& map) {
  NamedTileset() = tileset;
  ReportPeak(state, tileset, [&map] {
    TiledMap read;
    std::string error;
    return ReadTiledMap(map, "maps", ReadNamedTileset, read, error);
  });
}

void BM_TsxTileset(benchmark::State& state) {
  ReadNamingTileset(state, TsxTileset(), R"(<map><tileset firstgid="1" source="set.tsx"/></map>)");
}
void BM_JsonTileset(benchmark::State& state) {
  ReadNamingTileset(state, JsonTileset(),
                    R"({"type":"map","tilesets":[{"firstgid":1,"source":"set.json"}]})");
}

void BM_ProjectFolders(benchmark::State& state) {
  const std::string text = Project();
  ReportPeak(state, text, [&text] {
    benchmark::DoNotOptimize(FoldersOfProject(text));
    return true;
  });
}

void BM_LevelLookup(benchmark::State& state) {
  const std::string tmx = TmxMap();
  const std::string json = JsonMap();
  ReportPeak(state, json, [&tmx, &json] {
    benchmark::DoNotOptimize(LevelPropertyOfMap(tmx));
    benchmark::DoNotOptimize(LevelPropertyOfMap(json));
    return true;
  });
}

void BM_WorldOfManyTiles(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  TiledMap map;
  map.tilesets.resize(1);
  for (int k = 0; k < count; ++k) {
    TiledTile tile;
    tile.id = k;
    tile.image = "star.png";
    tile.width = tile.height = 6;
    map.tilesets[0].tiles.push_back(tile);
  }
  map.layers.resize(1);
  map.layers[0].name = "layer 1";
  for (int k = 0; k < count; ++k) {
    TiledObject object;
    object.id = k + 1;
    object.gid = static_cast<uint32_t>(1 + k * 7919 % count);
    object.x = object.y = 1;
    object.width = object.height = 6;
    map.layers[0].objects.push_back(object);
  }
  const std::vector<CatalogueType> types = {{"STAR", "GFX\\star.png", 6, 6, {}}};
  for (auto _ : state) benchmark::DoNotOptimize(WorldFromTiledMap(map, types, 1u << 20));
  state.counters["ns_per_object"] = benchmark::Counter(
      static_cast<double>(count) * state.iterations(),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TmxMap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonMap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonMapOfEmptyObjects)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TmxMapOfProperties)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonMapOfProperties)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TsxTileset)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonTileset)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectFolders)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelLookup)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldOfManyTiles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
