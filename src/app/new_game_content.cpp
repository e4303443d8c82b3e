/*
 * Builds every text file and level of the new game as lines and records, ready for the caller to
 * write. The Types table is the single source for tile types. Its order gives each type its
 * number, and that same order feeds the type list, each descriptor file, the graphics list, the
 * README's table and the type numbers in level records. Levels are filled through Level, which
 * takes an object's size from the drawn pictures unless one is given, and through fixed helpers
 * for the sky, the top bar, pools and waves. NewGameText then chains the settings files, each
 * naming the next, and pairs each level file with its Tiled map.
 */
#include "app/new_game_content.h"

#include <map>
#include <string>

#include "config/data_set_root.h"
#include "config/setting_keys.h"
#include "runtime/base/text.h"
#include "world/default_descriptor.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"

namespace {

// Every level is laid out in these design pixels. The sky's size and the map size in map.txt use
// them too.
constexpr int kDesignWidth = 1280, kDesignHeight = 800;
// The warp button sits 128 pixels left of TITLE at 1024, which sits 128 left of QUIT at 1152. Each
// button is 112 wide, which leaves 16-pixel gaps.
constexpr int kWarpButtonX = 896;

std::vector<std::string> Keyed(const std::vector<std::pair<std::string, std::string>>& records) {
  std::vector<std::string> lines;
  // A pair (K, V) gives the four lines K, {, V and }, in the order the pairs are given.
  for (const auto& [key, value] : records) lines.insert(lines.end(), {key, "{", value, "}"});
  return lines;
}

struct NewType {
  const char* name;
  const char* picture;  // null: the editor's brush type, which never gets a picture
  const char* text;     // worldFTileText: what the type is, in words
  // These may only override keys the defaults hold, because Descriptor walks the default keys and
  // ignores any other key.
  std::map<std::string, std::string> values;  // descriptor keys that differ from the defaults
};

std::string N(int value) { return IntToText(value); }

// Buttons are solid to the ship (collision 2), so it never presses them; only the pointer does.
const std::vector<NewType>& Types() {
  // A type's index in this list is its type number. types.txt, the TILE names in gfxlist.txt and
  // every level record all use it. POINTER stays last, as the README's table of files says, and a
  // type inserted elsewhere renumbers the types after it in all of these at once.
  static const std::vector<NewType> types = {
      {"SKY",
       "sky.png",
       "sky stretched over the screen; sets the world's scroll speed and layer parallax",
       {{"worldFStretch", "1"}, {"worldGlobalScrollH", "-1"}, {"useLayerScroll", "1"}}},
      {"STAR",
       "star.png",
       "star; wraps around to the right edge when it leaves the left",
       {{"worldFTileLoopH", "1"}}},
      {"HILLS",
       "hills.png",
       "hills; three copies 648 apart wrap without a seam",
       {{"worldFTileLoopH", "1"}}},
      {"TOPBAR",
       "topbar.png",
       "band behind the buttons; solid, so the ship stays below",
       {{"worldFTileTransparency", "220"}, {"worldFTileCollision", "2"}}},
      {"BTNTITLE",
       "btn_title.png",
       "button: click it to go back to the title",
       {{"worldFTileID", N(object_id::kTitleButton)},
        {"worldFTileCollision", "2"},
        {"worldFTileGlobalGravity", "1"}}},
      {"BTNQUIT",
       "btn_quit.png",
       "button: click it to end the game",
       {{"worldFTileID", N(object_id::kQuitButton)},
        {"worldFTileCollision", "2"},
        {"worldFTileGlobalGravity", "1"}}},
      {"PLAYER",
       "ship.png",
       "the ship: cursor keys or the mouse steer, Space fires",
       {{"worldFTileID", N(object_id::kPlayerShip)},
        {"worldFTilePlayerID", "1"},
        {"worldFTilePlayerMOVE", N(movement_mode::kAnyDirection)},
        {"worldFTileCollision", "1"},
        {"hp", "100"},
        {"worldFTileVELO", "7"}}},
      {"SHOT",
       "shot.png",
       "the ship's shot (pool: placed out of sight, fired by the rules)",
       {{"worldFTileID", N(object_id::kPlayerShot)},
        {"worldFTileMoveH", "1"},
        {"worldFTileVELO", "48"},
        {"worldFTileCollision", "1"}}},
      {"EXPLOSION",
       "explosion.png",
       "explosion (the first one of a level is used)",
       {{"worldFTileID", N(object_id::kExplosion)}, {"postEFFECT", "5x2"}}},
      {"ENEMY",
       "enemy.png",
       "enemy: flies left and fires bolts",
       {{"worldFTileID", N(object_id::kEnemy)},
        {"useWeapon", N(weapon::kBolt)},
        {"worldFTileCollision", "1"},
        {"hp", "20"},
        {"worldFTileMoveH", "-1"},
        {"worldFTileVELO", "2"}}},
      {"BOLT",
       "bolt.png",
       "enemy bolt (pool), flies left, 10 damage",
       {{"worldFTileID", N(object_id::kBolt)},
        {"worldFTileMoveH", "-1"},
        {"worldFTileVELO", "8"},
        {"worldFTileCollision", "2"},
        {"hp", "10"}}},
      {"BANNER",
       "banner.png",
       "intro banner: shown while the level waits to scroll",
       {{"worldFTileID", N(object_id::kIntroBanner)}}},
      {"GAMEOVER",
       "gameover.png",
       "game-over banner (pool)",
       {{"worldFTileID", N(object_id::kGameOverBanner)}}},
      {"CURSOR",
       "cursor.png",
       "the mouse pointer: it is what clicks buttons",
       {{"worldFTileIsHWMousePointer", "1"}, {"worldFTileCollision", "1"}}},
      {"MARKER",
       "marker.png",
       "stand-in for the ship on the title level",
       {{"worldFTileCollision", "1"}, {"worldFTilePlayerMOVE", N(movement_mode::kAnyDirection)}}},
      {"LOGO",
       "logo.png",
       "the game's name; pinned to the screen, over the stars",
       {{"worldFTileID", N(object_id::kPinnedPictureA)}}},
      {"BTNWARP",
       "btn_warp.png",
       "button: click it to warp to sector 2 (level -1)",
       {{"worldFTileID", N(object_id::kWarpButton)},
        {"worldFTileCollision", "2"},
        {"worldFTileGlobalGravity", "1"}}},
      {"SKY2",
       "sky2.png",
       "sector 2's sky; the world scrolls twice as fast there",
       {{"worldFStretch", "1"}, {"worldGlobalScrollH", "-2"}, {"useLayerScroll", "1"}}},
      {"BANNER2",
       "banner2.png",
       "intro banner of sector 2",
       {{"worldFTileID", N(object_id::kIntroBanner)}}},
      {"SEEKER",
       "seeker.png",
       "enemy that steers toward the ship (`worldFTileFollow` 1, the ship's id, with non-zero "
       "moves) and drops bombs",
       {{"worldFTileID", N(object_id::kEnemy)},
        {"useWeapon", N(weapon::kBomb)},
        {"worldFTileCollision", "1"},
        {"hp", "25"},
        {"worldFTileFollow", N(object_id::kPlayerShip)},
        {"worldFTileMoveH", "-1"},
        {"worldFTileMoveV", "0.5"},
        {"worldFTileVELO", "2"}}},
      {"GUNSHIP",
       "gunship.png",
       "armoured gunship: shots pass through it (collision 2), it fires flak; fly around it",
       {{"worldFTileID", N(object_id::kGunshipA)},
        {"useWeapon", N(weapon::kFlak)},
        {"worldFTileCollision", "2"},
        {"worldFTileMoveH", "-1"},
        {"worldFTileVELO", "1"}}},
      {"FLAK",
       "flak.png",
       "flak (pool): flies up and left, 10 damage",
       {{"worldFTileID", N(object_id::kFlak)},
        {"worldFTileMoveH", "-1"},
        {"worldFTileMoveV", "-1"},
        {"worldFTileVELO", "5"},
        {"worldFTileCollision", "2"},
        {"hp", "10"}}},
      {"BOMB",
       "bomb.png",
       "bomb (pool): falls down and left, 15 damage",
       {{"worldFTileID", N(object_id::kBomb)},
        {"worldFTileMoveH", "-1"},
        {"worldFTileMoveV", "1"},
        {"worldFTileVELO", "4"},
        {"worldFTileCollision", "2"},
        {"hp", "15"}}},
      {"BONUS",
       "bonus.png",
       "bonus (pool): may be left where an enemy was shot; heals the ship by 25, up to its 100",
       {{"worldFTileID", N(object_id::kBonus)},
        {"worldFTileMoveH", "-1"},
        {"worldFTileVELO", "2"},
        {"worldFTileCollision", "2"},
        {"hp", "25"}}},
      {"POINTER", nullptr, "the editor's brush at start; never drawn", {}},
  };
  return types;
}

// A linear search by name that returns -1 for a name not in the table. The static table is built
// on the first call only.
int TypeNumber(const std::string& name) {
  for (size_t i = 0; i < Types().size(); ++i)
    if (name == Types()[i].name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> Descriptor(const NewType& type) {
  std::vector<std::string> lines;
  // Every descriptor gets all the default keys in the default order, each followed by its value.
  // worldFTileText always takes the type's text, and any other key takes the type's own value
  // where it gives one, else the default.
  for (const DescriptorPair& pair : DefaultDescriptorPairs()) {
    lines.push_back(pair.key);
    const auto given = type.values.find(pair.key);
    if (std::string(pair.key) == "worldFTileText") lines.push_back(type.text);
    else lines.push_back(given != type.values.end() ? given->second : pair.value);
  }
  return lines;
}

std::vector<std::string> GraphicsList() {
  // Each type with a picture gets nine lines, with the picture file on the third and TILEi on the
  // seventh. A type without a picture is skipped, but i stays that type's own number.
  std::vector<std::string> lines;
  for (size_t i = 0; i < Types().size(); ++i) {
    if (!Types()[i].picture) continue;
    lines.insert(lines.end(), {"OBJECT GFXBUFFER", "{", Types()[i].picture, "}", "OBJECT NAME", "{",
                               "TILE" + IntToText(static_cast<int>(i)), "}", " "});
  }
  return lines;
}

// Objects are placed at their picture's own size unless a size is given.
class Level {
 public:
  // Keeps only a reference to the pictures, which must outlive the Level; here it is always
  // NewGameText's art.
  explicit Level(const std::vector<ArtPicture>& art) : art_(art) {}
  // A width or height of 0 is taken from the type's picture, found by file name, and a type
  // without a picture keeps 0 unless a size is given. Each call adds one record, so the call order
  // is the object order in the level; TitleLevel relies on its first call being object 0.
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
  // A linear congruential step on an unsigned state that wraps modulo 2^32. The low 8 bits are
  // dropped before the remainder is taken, which gives 0 to below - 1, so below must be above
  // zero.
  int Next(int below) {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 8) % static_cast<unsigned>(below));
  }

 private:
  // Each Scatter starts from the same state, so every PlaceSky call repeats the same star
  // positions.
  unsigned state_ = 2026;
};

// The ticker that starts a level's scrolling counts object updates, not frames: the many
// stars (about 1950 live objects in level 1) make the intro banner go after about 52
// frames, under a second.
void PlaceSky(Level& level, int stars, const std::string& sky = "SKY") {
  // The sky is the level's first object, on layer 0, stretched over the whole design area.
  level.Put(sky, 0, 0, 0, kDesignWidth, kDesignHeight);
  Scatter scatter;
  for (int k = 0; k < stars; ++k) {
    // Each star takes three draws in a fixed order: a size of 2 to 5, an x of 0 to 1271 and a y of
    // 64 to 683. This keeps stars below the 56-pixel top bar and above the hills at 704.
    // Reordering the draws moves every star.
    const int size = 2 + scatter.Next(4);
    level.Put("STAR", scatter.Next(kDesignWidth - 8), 64 + scatter.Next(620), 1, size, size);
  }
  // The copies go at x 0, 648 and 1296, each 664 wide, so the row reaches 1960 and each copy
  // overlaps the next by 16 pixels.
  for (int k = 0; k < 3; ++k) level.Put("HILLS", k * 648, kDesignHeight - 96, 1);
}

// Every button has one place in every level, so a click held while the level changes
// never lands on another button.
void PlaceTopBar(Level& level, bool titleButton, bool warpButton = false) {
  // TOPBAR takes its 1280 x 56 size from its picture, and the 36-pixel buttons at y 10 end at 46,
  // inside the band.
  level.Put("TOPBAR", 0, 0, 0);
  if (warpButton) level.Put("BTNWARP", kWarpButtonX, 10, 0);
  if (titleButton) level.Put("BTNTITLE", 1024, 10, 0);
  level.Put("BTNQUIT", 1152, 10, 0);
}

std::vector<WorldRecord> TitleLevel(const std::vector<ArtPicture>& art) {
  Level level(art);
  level.Put("MARKER", 0, 798, 0);  // object 0: the title's player, for the pointer's clicks
  PlaceSky(level, 300);
  PlaceTopBar(level, false);
  level.Put("LOGO", 320, 180, 2);
  // The pointer starts in the middle of the 1280 x 800 design area.
  level.Put("CURSOR", 640, 400, 2);
  return level.Records();
}

// Pools: parked out of sight, switched off when the level starts, fired by the rules.
void Pools(Level& level) {
  // Ten shots are parked at x -400, on four y positions (900, 940, 980 and 1020) that repeat, so
  // some lie on top of each other. Every pool object is left of x 0 and below the 800-pixel design
  // height. The README's rules say the pool sizes set how many can be out at once.
  for (int k = 0; k < 10; ++k) level.Put("SHOT", -400, 900 + (k % 4) * 40, 2);
  level.Put("EXPLOSION", -520, 900, 2);
  for (int k = 0; k < 8; ++k) level.Put("BOLT", -640, 900 + (k % 4) * 40, 2);
  for (int k = 0; k < 8; ++k) level.Put("FLAK", -700, 900 + (k % 4) * 40, 2);
  for (int k = 0; k < 8; ++k) level.Put("BOMB", -760, 900 + (k % 4) * 40, 2);
  for (int k = 0; k < 3; ++k) level.Put("BONUS", -820, 900 + k * 40, 2);
  level.Put("GAMEOVER", -1200, 900, 2);
}

// A wave is three of one kind at (x, y), a little apart.
struct Wave {
  const char* kind;
  int x, y;
};

void Waves(Level& level, const std::vector<Wave>& waves) {
  // The three objects of a wave go 90 apart in x, from 60 above to 60 below y. ENEMY at (1500,
  // 300) gives (1500, 240), (1590, 300) and (1680, 360).
  for (const Wave& wave : waves)
    for (int k = 0; k < 3; ++k) level.Put(wave.kind, wave.x + k * 90, wave.y + (k - 1) * 60, 2);
}

std::vector<WorldRecord> FirstLevel(const std::vector<ArtPicture>& art) {
  Level level(art);
  // Level 1 holds 1975 records: 1900 stars, the sky, three hills, the top bar with three buttons,
  // the ship, 24 wave enemies, the gunship, 39 pool objects, the banner and the pointer.
  PlaceSky(level, 1900);
  PlaceTopBar(level, true, true);
  level.Put("PLAYER", 160, 380, 2);
  // The waves are 800 pixels apart, from 1500 to 7100, alternating kinds. The gunship at 5000
  // comes between the fifth wave and the sixth.
  Waves(level, {{"ENEMY", 1500, 300},
                {"ENEMY", 2300, 520},
                {"SEEKER", 3100, 200},
                {"ENEMY", 3900, 420},
                {"SEEKER", 4700, 260},
                {"ENEMY", 5500, 560},
                {"SEEKER", 6300, 340},
                {"ENEMY", 7100, 180}});
  level.Put("GUNSHIP", 5000, 420, 2);
  Pools(level);
  level.Put("BANNER", 400, 340, 2);
  // The pointer is the last object in the title and in both sectors. The editor's world has none.
  level.Put("CURSOR", 0, 0, 2);
  return level.Records();
}

// The second sector, reached with the warp button: its own sky and banner, more seekers and
// gunships.
std::vector<WorldRecord> SecondSector(const std::vector<ArtPicture>& art) {
  Level level(art);
  PlaceSky(level, 1900, "SKY2");
  // Only TITLE and QUIT appear here, as sector 2 has no warp button; both keep the x they have in
  // level 1.
  PlaceTopBar(level, true);
  level.Put("PLAYER", 160, 380, 2);
  Waves(level, {{"SEEKER", 1500, 260},
                {"ENEMY", 2200, 480},
                {"SEEKER", 2900, 560},
                {"ENEMY", 3600, 220},
                {"SEEKER", 4300, 400},
                {"ENEMY", 5000, 300}});
  // Four gunships, 1300 apart, alternating between y 160 and 540: (1900, 160), (3200, 540), (4500,
  // 160) and (5800, 540).
  for (int k = 0; k < 4; ++k) level.Put("GUNSHIP", 1900 + k * 1300, 160 + (k % 2) * 380, 2);
  Pools(level);
  level.Put("BANNER2", 400, 340, 2);
  level.Put("CURSOR", 0, 0, 2);
  return level.Records();
}

// The editor's world: a few things to start from (F6 in the editor loads it).
std::vector<WorldRecord> EditorWorld(const std::vector<ArtPicture>& art) {
  Level level(art);
  // The editor's world has no pools, top bar, banner or pointer, only a few objects to start from,
  // with the ship first.
  level.Put("PLAYER", 160, 380, 2);
  level.Put("SKY", 0, 0, 0, kDesignWidth, kDesignHeight);
  for (int k = 0; k < 3; ++k) level.Put("HILLS", k * 648, kDesignHeight - 96, 1);
  for (int k = 0; k < 3; ++k) level.Put("ENEMY", 900 + k * 120, 300 + k * 80, 2);
  return level.Records();
}

// Declared here because NewGameText uses it while its definition comes after NewGameText, in a
// later unnamed namespace of this file.
std::vector<std::string> Readme();

}  // namespace

NewGameContent NewGameText(const std::vector<ArtPicture>& art) {
  namespace k = setting_key;
  NewGameContent content;
  auto& t = content.texts;
  // The root settings file names app.txt, app.txt names paths.txt, and paths.txt names the other
  // settings files. Paths inside the files use backslashes, while the paths the files are written
  // to use slashes.
  t.push_back({RootSettingsFileShown(), Keyed({{k::kAppSettingsFile, "_DATA\\app.txt"}})});
  // The window's 1280 x 800 matches the design size.
  t.push_back({"_DATA/app.txt", Keyed({{k::kName, "New Game"},
                                       {k::kWindowMode, "1"},
                                       {k::kWidth, "1280"},
                                       {k::kHeight, "800"},
                                       {k::kLeft, "0"},
                                       {k::kTop, "0"},
                                       {k::kWindowFlags, "0"},
                                       {k::kDepth, "32"},
                                       {k::kDesignWidth, N(kDesignWidth)},
                                       {k::kDesignHeight, N(kDesignHeight)},
                                       {k::kBorderRed, "0"},
                                       {k::kGfxDetail, "1"},
                                       {k::kPictureAlpha, "1"},
                                       {k::kPathsFile, "_DATA\\paths.txt"}})});
  // The level prefix LEVELS\LEVEL plus a level number gives the world file names below, such as
  // LEVELS/LEVEL-1.dll for level -1.
  t.push_back({"_DATA/paths.txt", Keyed({{k::kGfxPath, "GFX\\"},
                                         {k::kSndPath, "SND\\"},
                                         {k::kMapSettingsFile, "_DATA\\map.txt"},
                                         {k::kDevelopePath, "DEV\\"},
                                         {k::kDescriptorPath, "TYPES\\"},
                                         {k::kTypeList, "_DATA\\types.txt"},
                                         {k::kGuiSettingsFile, "_DATA\\gui.txt"},
                                         {k::kCodecSettingsFile, "_DATA\\codecs.txt"},
                                         {k::kLevelPrefix, "LEVELS\\LEVEL"},
                                         {k::kTitleText, "_DATA\\title.txt"},
                                         {k::kCreditText, "_DATA\\credits.txt"},
                                         {k::kPromo, "8232"}})});
  // The graphics codec is empty because gfxlist.txt names each picture with its .png extension.
  t.push_back({"_DATA/codecs.txt",
               Keyed({{k::kGfxCodec, ""}, {k::kSoundCodec, ".wav"}, {k::kMusicCodec, ".wav"}})});
  t.push_back(
      {"_DATA/gui.txt",
       Keyed(
           {{k::kUseBgBox, "1"}, {k::kGuiTop, "0"}, {k::kGuiH, "0"}, {k::kGuiObjectSize, "48"}})});
  // The map is the design size. The README calls WORLDOBJECTS the highest object index, and level
  // 1's 1975 records stay below 2047.
  t.push_back({"_DATA/map.txt", Keyed({{k::kGraphicsList, "_DATA\\gfxlist.txt"},
                                       {k::kTileSize, "32"},
                                       {k::kRaster, "0"},
                                       {k::kUseMapSize, "0"},
                                       {k::kMapDimX, N(kDesignWidth)},
                                       {k::kMapDimY, N(kDesignHeight)},
                                       {k::kBuildMode, "0"},
                                       {k::kWorldMode, world_mode::kFree},
                                       {k::kWorldObjects, "2047"}})});
  std::vector<std::string> names;
  // One loop writes both types.txt and the descriptor files, so line i of types.txt is type i. Its
  // descriptor is TYPES/ plus the name plus the data extension.
  for (const NewType& type : Types()) {
    names.push_back(type.name);
    t.push_back({std::string("TYPES/") + type.name + kDataFileExtension, Descriptor(type)});
  }
  t.push_back({"_DATA/types.txt", names});
  t.push_back({"_DATA/gfxlist.txt", GraphicsList()});
  t.push_back({"README.md", Readme()});
  t.push_back({"_DATA/credits.txt",
               {"Made with orbix --new-game: pictures, sounds and levels by its kit",
                "Change these lines in _DATA/credits.txt (CREDITTEXT in _DATA/paths.txt)",
                "Running on the ZORA tile-and-object engine"}});
  // The README allows at most 6 lines each for the title and credits.
  t.push_back({"_DATA/title.txt",
               {"NEW GAME - a horizontal shooter in two sectors",
                "Release SPACE (or START on a pad) to play; WARP leads to sector 2",
                "Change these lines in _DATA/title.txt (TITLETEXT in _DATA/paths.txt)"}});
  // Level 0 is the title, level 1 the first sector and level -1 the warp button's sector. The
  // editor's world goes into DEV.
  content.worlds = {{"LEVELS/LEVEL0.dll", TitleLevel(art)},
                    {"LEVELS/LEVEL1.dll", FirstLevel(art)},
                    {"LEVELS/LEVEL-1.dll", SecondSector(art)},
                    {"DEV/FDEVWORLD.dll", EditorWorld(art)}};
  // Only the three levels get Tiled maps. WriteGame exports each one after the world files are
  // written, and the editor's world gets none.
  content.maps = {{"LEVELS/LEVEL0.dll", "maps/title.tmx"},
                  {"LEVELS/LEVEL1.dll", "maps/level1.tmx"},
                  {"LEVELS/LEVEL-1.dll", "maps/sector2.tmx"}};
  return content;
}

namespace {

// The fixed text is followed by a table made from Types(), then by the rules. The ids and weapon
// numbers quoted in the rules are plain text, so a change to object_id or weapon values must be
// made here as well.
std::vector<std::string> Readme() {
  std::vector<std::string> lines = {
      "# A new game",
      "",
      "Made by `orbix --new-game`. Play it with `orbix` in this folder (or `orbix FOLDER`);",
      "`orbix --check` in this folder reports what the engine would skip. Every file below is",
      "yours to change: draw your own pictures, add tile types, build levels in Tiled or in",
      "the game's editor (F9). Every key of every file, with its range, default and a worked",
      "example, is in orbix's data reference: `orbix --data-reference` prints it (it is",
      "`docs/data-reference.md` in orbix's source).",
      "",
      "## Playing",
      "",
      "The title (level 0) runs until you release Space (or press START on a pad); then level 1",
      "(sector 1) starts. Cursor keys or the mouse steer the ship, Space fires. Click WARP in",
      "the top bar with the pointer to go to sector 2 (level -1), TITLE to go back to the",
      "title, QUIT to end the game; Escape ends the program. Enemies come in three kinds:",
      "`ENEMY` flies left and fires bolts, `SEEKER` steers toward the ship and drops bombs,",
      "`GUNSHIP` is armoured (shots pass through it) and fires flak. A shot enemy may leave a",
      "`BONUS`, which heals the ship.",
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
      "settings files (`MAPENV`, `TILEINI`, `GUIINI`, `CODECS`), the title's own lines "
      "(`TITLETEXT`, `CREDITTEXT`) and `PROMO`: 8232 hides the engine's debug text, any other "
      "value shows it over the game |",
      "| `_DATA/title.txt`, `_DATA/credits.txt` | the lines the title shows (credits above, "
      "the game's name and how to start below), at most 6 lines each; remove `TITLETEXT` or "
      "`CREDITTEXT` from the paths file and the engine's own lines show instead |",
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
      "| `LEVELS/LEVEL0.dll`, `LEVEL1.dll`, `LEVEL-1.dll` | the title, sector 1 and sector 2 "
      "(the warp button's level): 7-line `TILE` records (type number, x, y, width, height, "
      "layer, in design pixels), then `ENGINETILEINFOEND` |",
      "| `DEV/FDEVWORLD.dll` | the editor's world file (F6 in the editor loads it, F11 saves) |",
      "| `maps/title.tmx`, `maps/level1.tmx`, `maps/sector2.tmx` | the three levels as Tiled "
      "maps, with the Tiled project `maps/orbix.tiled-project` (see Editing in Tiled) |",
      "",
      "## Tile types",
      "",
      "| no. | name | picture | what it is |",
      "|---|---|---|---|",
  };
  // One row per type, in type order, so row i is type i; a type without a picture shows "-".
  for (size_t i = 0; i < Types().size(); ++i) {
    const NewType& type = Types()[i];
    lines.push_back("| " + IntToText(static_cast<int>(i)) + " | " + type.name + " | " +
                    (type.picture ? type.picture : "-") + " | " + type.text + " |");
  }
  const std::vector<std::string> rules = {
      "",
      "## Editing in Tiled",
      "",
      "The maps in `maps/` belong to the Tiled project `maps/orbix.tiled-project`, which gives",
      "Tiled the descriptor's fields with their types and named values (behaviour, weapon,",
      "movement mode, collision outcome, wrap). Open it with",
      "",
      "    tiled maps/orbix.tiled-project",
      "",
      "Tiled 1.8 opens the project and the maps its session (`maps/orbix.tiled-session`) lists:",
      "level 1 at first, then whatever was open when Tiled was last closed. (Tiled 1.8 does not",
      "take a project and a map together on its command line: `tiled maps/orbix.tiled-project",
      "maps/level1.tmx` opens the map without the project.) Other maps open from the Project",
      "pane on the left. After saving a map in Tiled:",
      "",
      "    orbix --import-tiled maps/level1.tmx LEVELS/LEVEL1.dll",
      "",
      "or run the game with `orbix --watch`, which imports each map as Tiled saves it and shows",
      "the level at once. A tile's `descriptor` (in the tileset, Tileset > Edit Tileset) shows",
      "the type's descriptor; a field changed there is written into `TYPES/NAME.dll` by the",
      "import, the old file kept as `TYPES/NAME.dll.bak`.",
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
      "- **Pools.** Shots, the explosion, enemy bolts, flak, bombs, bonuses and the game-over",
      "  banner are placed in the level out of sight (left of x 0); the level start switches",
      "  them off and the rules switch them on: a weapon (`useWeapon` 20 bolt, 21 flak, 22",
      "  bomb) takes the first switched-off object of its pool. More objects in a pool allow",
      "  more of them at once; an empty pool fires nothing.",
      "- **Enemy fire.** Enemies (`worldFTileID` 9) and gunships (34) fire their `useWeapon`",
      "  on the engine's enemy-fire turns, only while wholly on the screen.",
      "- **Following.** `worldFTileFollow` names the id an object steers toward (1: the ship);",
      "  it turns its `worldFTileMoveH` and `worldFTileMoveV`, so both must be non-zero for it",
      "  to steer on both axes.",
      "- **Bonuses** (`worldFTileID` 41): each shot enemy (id 9) may switch on a switched-off",
      "  bonus where it was; the ship picking it up gains the bonus's `hp`, never above its own",
      "  type's `hp`.",
      "- **Warp.** The warp button (`worldFTileID` 26) loads level -1, `LEVELS/LEVEL-1.dll`.",
      "- **Buttons** act while the left mouse button is held and the pointer (`CURSOR`) touches",
      "  them.",
      "- **Pictures.** With `PICTUREALPHA` 1 a picture's alpha channel decides what is",
      "  transparent; in a picture without one, white (255, 255, 255) is transparent.",
  };
  lines.insert(lines.end(), rules.begin(), rules.end());
  return lines;
}

}  // namespace
