// Reading Tiled maps within bounds: the allowance that refuses a map asking for more memory
// than its bytes justify, each external tileset read once, and the level and project
// lookups of --watch that read nothing else.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "interchange/tiled_formats.h"
#include "interchange/tiled_level_lookup.h"
#include "interchange/tiled_read_limit.h"

namespace {

// Per-path call counts for the counting reader, kept static because ReadCounted is passed as a
// plain function and has no other place to keep them. Entries outlive a test, so a test that
// counts must clear them first.
std::map<std::string, int>& BoundsReads() {
  static std::map<std::string, int> reads;
  return reads;
}

// The one tileset ReadCounted can supply: a single tile, id 0, whose picture is star.png. The
// second half of the first test looks for that picture in every tileset entry that names the file.
const char* const kBoundsTileset =
    R"(<tileset name="t" tilewidth="6" tileheight="6"><tile id="0"><image source="star.png"/></tile></tileset>)";

// Counts every request, including those that fail, so a missing file asked for twice would show 2.
// It answers only the joined path "maps/set.tsx" and fails every other path with "no such file",
// which ReadTiledMap is expected to quote in its error.
bool ReadCounted(const std::string& path, std::string& text, std::string& why) {
  BoundsReads()[path] += 1;
  if (path == "maps/set.tsx") {
    text = kBoundsTileset;
    return true;
  }
  why = "no such file";
  return false;
}

// Concatenates unit the given number of times. It builds maps that name one tileset many times,
// and texts of about 256 KiB from one small repeated shape.
std::string Repeated(const std::string& unit, size_t times) {
  std::string text;
  for (size_t k = 0; k < times; ++k) text += unit;
  return text;
}

TEST(TiledReadLimit, EachExternalTilesetIsReadOnceHoweverOftenNamed) {
  // The counts are static and shared, so leftovers from an earlier test would break the exact
  // counts checked below.
  BoundsReads().clear();
  std::string tilesets;
  // Fifty references to the same set.tsx, with first gids 1, 11, …, 491. They are followed by one
  // missing tileset, so the read fails, but only after every set.tsx reference has been met.
  for (int k = 0; k < 50; ++k)
    tilesets += R"(<tileset firstgid=")" + std::to_string(1 + k * 10) + R"(" source="set.tsx"/>)";
  tilesets += R"(<tileset firstgid="1000" source="missing.tsx"/>)";
  TiledMap map;
  std::string error;
  EXPECT_FALSE(ReadTiledMap("<map>" + tilesets + "</map>", "maps", ReadCounted, map, error));
  EXPECT_EQ(error, "tileset 'missing.tsx' cannot be read: no such file");
  // Exactly one request for set.tsx across fifty references shows the reader keeps each external
  // tileset it has read instead of asking again. The missing file is also asked for only once.
  EXPECT_EQ(BoundsReads()["maps/set.tsx"], 1);
  EXPECT_EQ(BoundsReads()["maps/missing.tsx"], 1);

  // Three references with the same first gid still give three tileset entries. Each is filled from
  // the single read, so the last one carries the tile and picture too.
  TiledMap read;
  ASSERT_TRUE(
      ReadTiledMap("<map>" + Repeated(R"(<tileset firstgid="7" source="set.tsx"/>)", 3) + "</map>",
                   "maps", ReadCounted, read, error))
      << error;
  ASSERT_EQ(read.tilesets.size(), 3u);
  EXPECT_EQ(read.tilesets[2].firstGid, 7);
  EXPECT_EQ(read.tilesets[2].source, "set.tsx");
  ASSERT_EQ(read.tilesets[2].tiles.size(), 1u);
  EXPECT_EQ(read.tilesets[2].tiles[0].image, "star.png");
}

// Shapes whose few bytes each ask for a large structure are refused once they ask for more
// than 40 bytes a byte, before they are built; maps of the usual kind are read. (The fixed
// part of the allowance is spent first, so that small maps show it.)
TEST(TiledReadLimit, MapsAskingForMoreThanTheirBytesAllowAreRefusedByName) {
  // head + unit × n + tail makes one map. read says whether a map of that shape must be accepted
  // under its per-byte allowance.
  struct Shape {
    const char* name;
    std::string head, unit, tail;
    bool read;
  };
  const std::vector<Shape> shapes = {
      {"JSON objects", R"({"type":"map","layers":[{"type":"objectgroup","objects":[{})", ",{}",
       "]}]}", false},
      {"JSON properties", R"({"type":"map","properties":[{})", ",{}", "]}", false},
      {"JSON layers", R"({"type":"map","layers":[{})", ",{}", "]}", false},
      {"JSON arrays", R"({"type":"map","x":[[])", ",[]", "]}", false},
      {"TMX objects", R"(<map><objectgroup name="layer 0">)", "<object/>", "</objectgroup></map>",
       false},
      {"TMX objects of the usual kind", R"(<map><objectgroup name="layer 0">)",
       "\n  <object id=\"1234\" gid=\"3\" x=\"1000\" y=\"200\" width=\"64\" height=\"32\"/>",
       "</objectgroup></map>", true},
      {"JSON objects of the usual kind",
       R"({"type":"map","layers":[{"type":"objectgroup","objects":[{})",
       R"(,{"gid":3,"height":32,"id":1234,"name":"","rotation":0,"type":"","visible":true,"width":64,"x":1000,"y":200})",
       "]}]}", true},
  };
  for (const Shape& shape : shapes) {
    // The unit count is 256 KiB divided by the unit's length, e.g. ",{}" of 3 bytes gives 262144 /
    // 3 = 87381 repeats. Every shape is therefore just under 256 KiB whatever its unit.
    const std::string text = shape.head +
                             Repeated(shape.unit, (size_t{256} << 10) / shape.unit.size()) +
                             shape.tail;
    // A limit built for 0 bytes holds only the fixed part. Charging all of it at once leaves the
    // map nothing but what AllowTiledFile grants for its own length, so even these small maps meet
    // the per-byte bound.
    TiledReadLimit limit(0);
    ASSERT_TRUE(ChargeTiled(kTiledFixedAllowance));
    AllowTiledFile(text.size());
    TiledMap map;
    std::string error;
    // No reader is passed, since none of these maps names an external tileset.
    EXPECT_EQ(ReadTiledMap(text, "maps", nullptr, map, error), shape.read)
        << shape.name << ": " << error;
    if (shape.read) continue;
    // The message must open with this text. It is only checked for shapes that are refused;
    // accepted shapes skip it via the continue above.
    EXPECT_EQ(error.rfind("it needs more memory than the ", 0), 0u) << shape.name << ": " << error;
    EXPECT_NE(error.find(" MiB a map may take (40 bytes for each byte"), std::string::npos)
        << error;
  }
}

TEST(TiledReadLimit, TheAllowanceGrowsWithEachFileRead) {
  // The allowance here is the fixed part plus 1000 × kTiledBytesPerByte.
  TiledReadLimit limit(1000);
  ASSERT_TRUE(limit.Owner());
  // A second limit made while the first is alive does not own the reading. Judging by the charges
  // below, it adds no allowance of its own.
  TiledReadLimit inner(1);
  EXPECT_FALSE(inner.Owner());
  // Charging exactly the whole allowance succeeds; one byte more is refused and marks the
  // allowance as spent.
  EXPECT_TRUE(ChargeTiled(kTiledFixedAllowance + 1000 * kTiledBytesPerByte));
  EXPECT_FALSE(ChargeTiled(1));
  EXPECT_TRUE(TiledAllowanceSpent());
  // Granting more after the allowance is spent does not reopen it.
  AllowTiledFile(10);
  EXPECT_FALSE(ChargeTiled(1)) << "once spent, a reading stays refused";
}

// The lookup for --watch reads only the map's own level property, without reading the whole map.
TEST(TiledLevelLookup, FindsTheLevelPropertyAsTheMapWritesIt) {
  struct Case {
    const char* text;
    const char* level;
  };
  // The TMX cases cover these rules. A declaration, a comment or a byte-order mark before <map> is
  // skipped. Entities and character references are decoded, and CR LF or tab becomes one space. An
  // empty value gives way to a later one. Only the map's first <properties> counts, not a
  // tileset's. A cut-off text, or a property after </map>, finds nothing.
  const Case cases[] = {
      {R"(<?xml version="1.0"?><!-- x --><map><properties><property name="orbix level" type="file" value="../LEVELS/LEVEL1.dll"/></properties></map>)",
       "../LEVELS/LEVEL1.dll"},
      {"\xEF\xBB\xBF<map>\n<properties>\n<property name='orbix level' value='a&amp;b "
       "&lt;&#x41;&#66;&quot;'/></properties></map>",
       "a&b <AB\""},
      {R"(<map><properties><property name="orbix level" value=""/><property name="orbix level" value="second.dll"/></properties></map>)",
       "second.dll"},
      {"<map><properties><property name=\"orbix level\" value=\"a\r\nb\tc\"/></properties></map>",
       "a b c"},
      {R"(<map><tileset><properties><property name="orbix level" value="tileset.dll"/></properties></tileset></map>)",
       ""},
      {R"(<map><properties><property name="other" value="x.dll"/></properties><properties><property name="orbix level" value="late.dll"/></properties></map>)",
       ""},
      {R"(<tileset><properties><property name="orbix level" value="x.dll"/></properties></tileset>)",
       ""},
      {R"(<map><properties><property name="orbix level" value="cut.dll)", ""},
      {R"(<map/><properties><property name="orbix level" value="x.dll"/></properties>)", ""},
      {R"({"type":"map","layers":[{"properties":[{"name":"orbix level","value":"layer.dll"}]}],"properties":[{"name":"orbix level","type":"file","value":"..\/LEVELS\/LEVEL\u0031.dll"}]})",
       "../LEVELS/LEVEL1.dll"},
      {R"({"properties":[{"value":"first.dll","name":"orbix level"},{"name":"orbix level","value":"second.dll"}],"type":"map"})",
       "first.dll"},
      {R"({"type":"tileset","properties":[{"name":"orbix level","value":"x.dll"}]})", ""},
      {R"({"type":"map","properties":[{"name":"orbix level","value":"x.dll"}])", ""},
      {R"({"type":"map","properties":[{"name":"orbix level","value":["x.dll"]}]})", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelPropertyOfMap(c.text), c.level) << c.text;
}

TEST(TiledLevelLookup, FindsTheProjectsFoldersUpToTheirLimits) {
  // Only the top-level "folders" is read, not one nested under "commands". Numbers and arrays in
  // it are dropped, not refused.
  EXPECT_EQ(FoldersOfProject(
                R"({"commands":[{"folders":["no"]}],"folders":[".","../maps",3,["x"]],"x":"y"})"),
            (std::vector<std::string>{".", "../maps"}));
  // A cut-off project yields no folders rather than the ones read so far.
  EXPECT_TRUE(FoldersOfProject(R"({"folders":["maps")").empty());
  std::string many = R"({"folders":[)";
  for (size_t k = 0; k < kMostProjectFolders + 10; ++k)
    many += (k ? ",\"f" : "\"f") + std::to_string(k) + "\"";
  // Folders past kMostProjectFolders are dropped, and the rest are kept in order.
  EXPECT_EQ(FoldersOfProject(many + "]}").size(), kMostProjectFolders);
  // A path of exactly kLongestTiledPath characters is already too long. It alone is dropped, and
  // "maps" after it is still read.
  EXPECT_EQ(
      FoldersOfProject(R"({"folders":[")" + std::string(kLongestTiledPath, 'a') + R"(","maps"]})"),
      (std::vector<std::string>{"maps"}));
}

}  // namespace
