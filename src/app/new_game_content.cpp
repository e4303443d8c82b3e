#include "app/new_game_content.h"

#include <map>
#include <string>

#include "runtime/base/text.h"
#include "world/default_descriptor.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"

namespace {

constexpr int kDesignWidth = 1280, kDesignHeight = 800;

std::vector<std::string> Keyed(const std::vector<std::pair<std::string, std::string>>& records) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : records) lines.insert(lines.end(), {key, "{", value, "}"});
  return lines;
}

struct NewType {
  const char* name;
  const char* picture;   // null: the editor's brush type, which never gets a picture
  const char* text;      // worldFTileText: what the type is, in words
  std::map<std::string, std::string> values;   // descriptor keys that differ from the defaults
};

std::string N(int value) { return IntToText(value); }

// Buttons are solid to the ship (collision 2), so it never presses them; only the pointer does.
const std::vector<NewType>& Types() {
  static const std::vector<NewType> types = {
      {"SKY", "sky.png",
       "sky stretched over the screen; sets the world's scroll speed and layer parallax",
       {{"worldFStretch", "1"}, {"worldGlobalScrollH", "-1"}, {"useLayerScroll", "1"}}},
      {"STAR", "star.png", "star; wraps around to the right edge when it leaves the left",
       {{"worldFTileLoopH", "1"}}},
      {"HILLS", "hills.png", "hills; three copies 648 apart wrap without a seam",
       {{"worldFTileLoopH", "1"}}},
      {"TOPBAR", "topbar.png", "band behind the buttons; solid, so the ship stays below",
       {{"worldFTileTransparency", "220"}, {"worldFTileCollision", "2"}}},
      {"BTNTITLE", "btn_title.png", "button: click it to go back to the title",
       {{"worldFTileID", N(object_id::kTitleButton)}, {"worldFTileCollision", "2"},
        {"worldFTileGlobalGravity", "1"}}},
      {"BTNQUIT", "btn_quit.png", "button: click it to end the game",
       {{"worldFTileID", N(object_id::kQuitButton)}, {"worldFTileCollision", "2"},
        {"worldFTileGlobalGravity", "1"}}},
      {"PLAYER", "ship.png", "the ship: cursor keys or the mouse steer, Space fires",
       {{"worldFTileID", N(object_id::kPlayerShip)}, {"worldFTilePlayerID", "1"},
        {"worldFTilePlayerMOVE", N(movement_mode::kAnyDirection)}, {"worldFTileCollision", "1"},
        {"hp", "100"}, {"worldFTileVELO", "7"}}},
      {"SHOT", "shot.png", "the ship's shot (pool: placed out of sight, fired by the rules)",
       {{"worldFTileID", N(object_id::kPlayerShot)}, {"worldFTileMoveH", "1"},
        {"worldFTileVELO", "48"}, {"worldFTileCollision", "1"}}},
      {"EXPLOSION", "explosion.png", "explosion (the first one of a level is used)",
       {{"worldFTileID", N(object_id::kExplosion)}, {"postEFFECT", "5x2"}}},
      {"ENEMY", "enemy.png", "enemy: flies left and fires bolts",
       {{"worldFTileID", N(object_id::kEnemy)}, {"useWeapon", N(weapon::kBolt)},
        {"worldFTileCollision", "1"}, {"hp", "20"}, {"worldFTileMoveH", "-1"},
        {"worldFTileVELO", "2"}}},
      {"BOLT", "bolt.png", "enemy bolt (pool), flies left, 10 damage",
       {{"worldFTileID", N(object_id::kBolt)}, {"worldFTileMoveH", "-1"},
        {"worldFTileVELO", "8"}, {"worldFTileCollision", "2"}, {"hp", "10"}}},
      {"BANNER", "banner.png", "intro banner: shown while the level waits to scroll",
       {{"worldFTileID", N(object_id::kIntroBanner)}}},
      {"GAMEOVER", "gameover.png", "game-over banner (pool)",
       {{"worldFTileID", N(object_id::kGameOverBanner)}}},
      {"CURSOR", "cursor.png", "the mouse pointer: it is what clicks buttons",
       {{"worldFTileIsHWMousePointer", "1"}, {"worldFTileCollision", "1"}}},
      {"MARKER", "marker.png", "stand-in for the ship on the title level",
       {{"worldFTileCollision", "1"}, {"worldFTilePlayerMOVE", N(movement_mode::kAnyDirection)}}},
      {"LOGO", "logo.png", "the game's name; pinned to the screen, over the stars",
       {{"worldFTileID", N(object_id::kPinnedPictureA)}}},
      {"POINTER", nullptr, "the editor's brush at start; never drawn", {}},
  };
  return types;
}

int TypeNumber(const std::string& name) {
  for (size_t i = 0; i < Types().size(); ++i)
    if (name == Types()[i].name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> Descriptor(const NewType& type) {
  std::vector<std::string> lines;
  for (const DescriptorPair& pair : DefaultDescriptorPairs()) {
    lines.push_back(pair.key);
    const auto given = type.values.find(pair.key);
    if (std::string(pair.key) == "worldFTileText")
      lines.push_back(type.text);
    else
      lines.push_back(given != type.values.end() ? given->second : pair.value);
  }
  return lines;
}

std::vector<std::string> GraphicsList() {
  std::vector<std::string> lines;
  for (size_t i = 0; i < Types().size(); ++i) {
    if (!Types()[i].picture) continue;
    lines.insert(lines.end(), {"OBJECT GFXBUFFER", "{", Types()[i].picture, "}", "OBJECT NAME",
                               "{", "TILE" + IntToText(static_cast<int>(i)), "}", " "});
  }
  return lines;
}

// Objects are placed at their picture's own size unless a size is given.
class Level {
 public:
  explicit Level(const std::vector<ArtPicture>& art) : art_(art) {}
  void Put(const std::string& name, int x, int y, int layer, int w = 0, int h = 0) {
    const NewType& type = Types()[TypeNumber(name)];
    for (const ArtPicture& picture : art_) {
      if (type.picture == nullptr || picture.file != type.picture) continue;
      if (w == 0) w = picture.width;
      if (h == 0) h = picture.height;
    }
    records_.push_back({TypeNumber(name), x, y, w, h, layer});
  }
  std::vector<WorldRecord> Records() const { return records_; }

 private:
  const std::vector<ArtPicture>& art_;
  std::vector<WorldRecord> records_;
};

// A fixed sequence, so that every new game is the same.
class Scatter {
 public:
  int Next(int below) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 8) % static_cast<unsigned>(below));
  }

 private:
  unsigned state_ = 2026;
};

// The ticker that starts a level's scrolling counts object updates, not frames: the many
// stars (about 1950 live objects in level 1) make the intro banner go after about 52
// frames, under a second.
void PlaceSky(Level& level, int stars) {
  level.Put("SKY", 0, 0, 0, kDesignWidth, kDesignHeight);
  Scatter scatter;
  for (int k = 0; k < stars; ++k) {
    const int size = 2 + scatter.Next(4);
    level.Put("STAR", scatter.Next(kDesignWidth - 8), 64 + scatter.Next(620), 1, size, size);
  }
  for (int k = 0; k < 3; ++k) level.Put("HILLS", k * 648, kDesignHeight - 96, 1);
}

// Every button has one place in every level, so a click held while the level changes
// never lands on another button.
void PlaceTopBar(Level& level, bool titleButton) {
  level.Put("TOPBAR", 0, 0, 0);
  if (titleButton) level.Put("BTNTITLE", 1024, 10, 0);
  level.Put("BTNQUIT", 1152, 10, 0);
}

std::vector<WorldRecord> TitleLevel(const std::vector<ArtPicture>& art) {
  Level level(art);
  level.Put("MARKER", 0, 798, 0);   // object 0: the title's player, for the pointer's clicks
  PlaceSky(level, 300);
  PlaceTopBar(level, false);
  level.Put("LOGO", 320, 180, 2);
  level.Put("CURSOR", 640, 400, 2);
  return level.Records();
}

std::vector<WorldRecord> FirstLevel(const std::vector<ArtPicture>& art) {
  Level level(art);
  PlaceSky(level, 1900);
  PlaceTopBar(level, true);
  level.Put("PLAYER", 160, 380, 2);
  const int waves[][2] = {{1500, 300}, {2300, 520}, {3100, 200}, {3900, 420}, {4700, 260},
                          {5500, 560}, {6300, 340}, {7100, 180}};
  for (const auto& wave : waves)
    for (int k = 0; k < 3; ++k) level.Put("ENEMY", wave[0] + k * 90, wave[1] + (k - 1) * 60, 2);
  // Pools: parked out of sight, switched off when the level starts, fired by the rules.
  for (int k = 0; k < 10; ++k) level.Put("SHOT", -400, 900 + (k % 4) * 40, 2);
  level.Put("EXPLOSION", -520, 900, 2);
  for (int k = 0; k < 8; ++k) level.Put("BOLT", -640, 900 + (k % 4) * 40, 2);
  level.Put("GAMEOVER", -1200, 900, 2);
  level.Put("BANNER", 400, 340, 2);
  level.Put("CURSOR", 0, 0, 2);
  return level.Records();
}

// The editor's world: a few things to start from (F6 in the editor loads it).
std::vector<WorldRecord> EditorWorld(const std::vector<ArtPicture>& art) {
  Level level(art);
  level.Put("PLAYER", 160, 380, 2);
  level.Put("SKY", 0, 0, 0, kDesignWidth, kDesignHeight);
  for (int k = 0; k < 3; ++k) level.Put("HILLS", k * 648, kDesignHeight - 96, 1);
  for (int k = 0; k < 3; ++k) level.Put("ENEMY", 900 + k * 120, 300 + k * 80, 2);
  return level.Records();
}

std::vector<std::string> Readme();

}  // namespace

NewGameContent NewGameText(const std::vector<ArtPicture>& art) {
  NewGameContent content;
  auto& t = content.texts;
  t.push_back({"_DATA/ini.txt", Keyed({{"DEFAULTINISCRIPT", "_DATA\\app.txt"}})});
  t.push_back({"_DATA/app.txt",
               Keyed({{"NAME", "New Game"},
                      {"WINDOWMODE", "1"},
                      {"WIDTH", "1280"},
                      {"HEIGHT", "800"},
                      {"LEFT", "0"},
                      {"TOP", "0"},
                      {"WINDOWFLAGS", "0"},
                      {"DEPTH", "32"},
                      {"RESBASEW", N(kDesignWidth)},
                      {"RESBASEH", N(kDesignHeight)},
                      {"R", "0"},
                      {"GFXDETAIL", "1"},
                      {"PICTUREALPHA", "1"},
                      {"APPINIFILE", "_DATA\\paths.txt"}})});
  t.push_back({"_DATA/paths.txt", Keyed({{"GFXPATH", "GFX\\"},
                                         {"SNDPATH", "SND\\"},
                                         {"MAPENV", "_DATA\\map.txt"},
                                         {"DEVELOPEPATH", "DEV\\"},
                                         {"DESCRIPTOR", "TYPES\\"},
                                         {"TILEINI", "_DATA\\types.txt"},
                                         {"GUIINI", "_DATA\\gui.txt"},
                                         {"CODECS", "_DATA\\codecs.txt"},
                                         {"THEGAME", "LEVELS\\LEVEL"},
                                         {"PROMO", "8232"}})});
  t.push_back({"_DATA/codecs.txt",
               Keyed({{"GFXCODEC", ""}, {"SOUNDCODEC", ".wav"}, {"MUSICCODEC", ".wav"}})});
  t.push_back({"_DATA/gui.txt", Keyed({{"USEBGBOX", "1"},
                                       {"GUITOP", "0"},
                                       {"GUIH", "0"},
                                       {"GUIOBJECTSIZE", "48"}})});
  t.push_back({"_DATA/map.txt", Keyed({{"TILEFILE", "_DATA\\gfxlist.txt"},
                                       {"TILESIZE", "32"},
                                       {"RASTER", "0"},
                                       {"USEMAPSIZE", "0"},
                                       {"MAPDIMX", N(kDesignWidth)},
                                       {"MAPDIMY", N(kDesignHeight)},
                                       {"BUILDMODE", "0"},
                                       {"WORLDMODE", "FREE"},
                                       {"WORLDOBJECTS", "2047"}})});
  std::vector<std::string> names;
  for (const NewType& type : Types()) {
    names.push_back(type.name);
    t.push_back({std::string("TYPES/") + type.name + ".dll", Descriptor(type)});
  }
  t.push_back({"_DATA/types.txt", names});
  t.push_back({"_DATA/gfxlist.txt", GraphicsList()});
  t.push_back({"README.md", Readme()});
  content.worlds = {{"LEVELS/LEVEL0.dll", TitleLevel(art)},
                    {"LEVELS/LEVEL1.dll", FirstLevel(art)},
                    {"DEV/FDEVWORLD.dll", EditorWorld(art)}};
  content.maps = {{"LEVELS/LEVEL0.dll", "maps/title.tmx"}, {"LEVELS/LEVEL1.dll", "maps/level1.tmx"}};
  return content;
}

namespace {

std::vector<std::string> Readme() {
  std::vector<std::string> lines = {
      "# A new game",
      "",
      "Made by `orbix --new-game`. Play it with `orbix` in this folder (or `orbix FOLDER`);",
      "`orbix --check` in this folder reports what the engine would skip. Every file below is",
      "yours to change: draw your own pictures, add tile types, build levels in Tiled or in",
      "the game's editor (F9). Every key of every file, with its range and default, is listed",
      "in orbix's data reference (`docs/data-reference.md` in orbix's source).",
      "",
      "## Playing",
      "",
      "The title (level 0) runs until you release Space (or press START on a pad); then level 1",
      "starts. Cursor keys or the mouse steer the ship, Space fires. Click TITLE or QUIT in the",
      "top bar with the pointer; Escape ends the program.",
      "",
      "## The files",
      "",
      "Text files have CR LF line ends and Windows paths (`\\`), as the engine writes them.",
      "",
      "| file | holds |",
      "|---|---|",
      "| `_DATA/ini.txt` | the root of the configuration chain: `DEFAULTINISCRIPT` names the "
      "application settings |",
      "| `_DATA/app.txt` | the window (`NAME`, `WINDOWMODE` 1 window / 0 full screen, `WIDTH`, "
      "`HEIGHT`, `LEFT`, `TOP`, `DEPTH`), the design resolution every level is laid out in "
      "(`RESBASEW` x `RESBASEH`, 1280 x 800), `R` (red of the bars around the play area), "
      "`GFXDETAIL` (1 smooth scaling), `PICTUREALPHA` (1: pictures draw with their alpha "
      "channel; without it white is transparent and alpha is dropped) and `APPINIFILE`, the "
      "paths file |",
      "| `_DATA/paths.txt` | the folders (`GFXPATH`, `SNDPATH`, `DESCRIPTOR`, `DEVELOPEPATH`), "
      "the level files (`THEGAME` `LEVELS\\LEVEL`: level n is `LEVELS/LEVELn.dll`), the other "
      "settings files (`MAPENV`, `TILEINI`, `GUIINI`, `CODECS`) and `PROMO`: 8232 hides the "
      "engine's debug text, any other value shows it over the game |",
      "| `_DATA/codecs.txt` | file extensions: `GFXCODEC` empty (the graphics list names each "
      "picture with its extension), `SOUNDCODEC` and `MUSICCODEC` `.wav` |",
      "| `_DATA/map.txt` | the graphics list (`TILEFILE`), the editor grid, `BUILDMODE` 0 (start "
      "in the game), `WORLDMODE` `FREE`, `WORLDOBJECTS` (highest object index) |",
      "| `_DATA/gui.txt` | the editor's palette strip |",
      "| `_DATA/types.txt` | the tile types, one name a line; the type number is the line number "
      "from 0; `POINTER`, the editor's brush, is last |",
      "| `_DATA/gfxlist.txt` | the picture of each type (all but `POINTER`), in type order: "
      "9-line records whose line 3 names the file in `GFX/` |",
      "| `TYPES/NAME.dll` | one descriptor per type: key and value lines; `worldFTileText` says "
      "what the type is |",
      "| `GFX/` | the pictures (PNG with an alpha channel; transparent pixels are white too, so "
      "they also draw right where the alpha channel is not used) |",
      "| `SND/` | effects `#SHOT.wav`, `#EXPLOSION.wav`, `#ENEMY.wav`; music `0.wav` (title), "
      "`1.wav` (level 1), looping |",
      "| `LEVELS/LEVEL0.dll`, `LEVEL1.dll` | the title and level 1: 7-line `TILE` records (type "
      "number, x, y, width, height, layer, in design pixels), then `ENGINETILEINFOEND` |",
      "| `DEV/FDEVWORLD.dll` | the editor's world file (F6 in the editor loads it, F11 saves) |",
      "| `maps/title.tmx`, `maps/level1.tmx` | the two levels as Tiled maps: edit them in Tiled, "
      "then `orbix --import-tiled maps/level1.tmx LEVELS/LEVEL1.dll` |",
      "",
      "## Tile types",
      "",
      "| no. | name | picture | what it is |",
      "|---|---|---|---|",
  };
  for (size_t i = 0; i < Types().size(); ++i) {
    const NewType& type = Types()[i];
    lines.push_back("| " + IntToText(static_cast<int>(i)) + " | " + type.name + " | " +
                    (type.picture ? type.picture : "-") + " | " + type.text + " |");
  }
  const std::vector<std::string> rules = {
      "",
      "## Rules worth knowing",
      "",
      "- **A level stands still at first.** Every level but the title waits for 101 ticks of the",
      "  engine's ticker before the world scrolls, and an intro banner (`worldFTileID` 13) shows",
      "  meanwhile. A tick comes every 1000 object updates, and every live object is updated",
      "  once a frame: the wait is about 101 000 / (live objects) frames. Level 1 has about",
      "  1950 live objects (most of them stars), so it scrolls after under a second; a level",
      "  of 20 objects would stand still for 1.5 minutes (60 frames a second).",
      "- **Layers.** Layer 0 never scrolls; with `useLayerScroll` (set on the sky) layer n moves",
      "  n times the world speed. The ship is on layer 2 and is never scrolled.",
      "- **Pools.** Shots, the explosion, enemy bolts and the game-over banner are placed in",
      "  the level out of sight; the level start switches them off and the rules switch them",
      "  on. More objects in a pool allow more of them at once.",
      "- **Buttons** act while the left mouse button is held and the pointer (`CURSOR`) touches",
      "  them.",
      "- **Pictures.** With `PICTUREALPHA` 1 a picture's alpha channel decides what is",
      "  transparent; in a picture without one, white (255, 255, 255) is transparent.",
  };
  lines.insert(lines.end(), rules.begin(), rules.end());
  return lines;
}

}  // namespace
