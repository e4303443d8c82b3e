#include "app/data_reference.h"

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/data_set_root.h"
#include "state/reference_sections.h"
#include "config/setting_tables.h"
#include "engine/level_flow.h"
#include "present/level_sound.h"
#include "present/overlays.h"
#include "sim/ticker.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/descriptor_facts.h"
#include "world/movement_modes.h"
#include "world/object_ids.h"
#include "world/touch_codes.h"
#include "world/world_file_format.h"

namespace {

// What each configuration key does, for designers. Keys are unique across the files.
const std::map<std::string, const char*> kSettingWords = {
    {"DEFAULTINISCRIPT", "the application settings file, relative to the data directory"},
    {"RESBASEW", "design width: the width in pixels that positions and sizes in level files are "
                 "laid out in; the world is scaled from it to the screen"},
    {"RESBASEH", "design height, as `RESBASEW`"},
    {"WINDOWMODE", "1 a window of `WIDTH` x `HEIGHT`; 0 the full screen at the desktop's size; "
                   "any other value no screen"},
    {"WINDOWFLAGS", "flags of the window; kept for data made elsewhere, no effect here"},
    {"DEPTH", "colour depth in bits; at 15 or 16 the colour key also takes colours that differ "
              "from white only in the bits such a screen drops"},
    {"WIDTH", "window width in pixels (a window only)"},
    {"HEIGHT", "window height in pixels (a window only)"},
    {"TOP", "window position from the top of the desktop"},
    {"LEFT", "window position from the left of the desktop"},
    {"NAME", "the window's title"},
    {"R", "red part (0 to 255) of the bars around the play area when the screen's shape differs "
          "from the design's"},
    {"GFXDETAIL", "0 sharp (nearest) scaling of pictures, any other value smooth (bilinear)"},
    {"APPINIFILE", "the paths file"},
    {"PICTUREALPHA", "1 (any non-zero value): pictures that carry an alpha channel draw with "
                     "it, and white is not keyed out in them; absent or 0: alpha is dropped and "
                     "white is transparent, as in every older data set"},
    {"GFXPATH", "folder of the pictures (ends in `\\`)"},
    {"SNDPATH", "folder of the sounds and music (ends in `\\`)"},
    {"MAPENV", "the map settings file"},
    {"DEVELOPEPATH", "folder of the editor's world files `FDEVWORLD.dll` and `DEVWORLD.dll`"},
    {"DESCRIPTOR", "folder of the type descriptors: type NAME is described by NAME.dll there"},
    {"TILEINI", "the tile type list"},
    {"GUIINI", "the GUI settings file (the editor's palette)"},
    {"CODECS", "the codec settings file (file extensions)"},
    {"THEGAME", "start of the level file names: level n is this + n + `.dll` (`LEVELS\\LEVEL` "
                "gives `LEVELS\\LEVEL1.dll`, `LEVELS\\LEVEL-1.dll`)"},
    {"PROMO", "see Overlays: the one value that hides the debug text"},
    {"TITLETEXT", "optional: a text file whose lines (at most 6) the title shows in place of "
                  "the engine's name, start and update lines; see Overlays"},
    {"CREDITTEXT", "optional: a text file whose lines (at most 6) the title shows in place of "
                   "the engine's three credit lines; see Overlays"},
    {"GFXCODEC", "extension added to every picture name of the graphics list; empty when the "
                 "list names pictures with their own extension (then PNG, BMP, TGA, JPEG and "
                 "TIFF may be mixed)"},
    {"SOUNDCODEC", "extension of the sound effects, dot included (`.wav`, `.ogg`, `.flac`, "
                   "`.opus`)"},
    {"MUSICCODEC", "extension of the level music: `.mod` (tracker modules, with a fallback), "
                   "or `.ogg`, `.wav`, `.flac`, `.opus` (a sound file, looped); in exactly this "
                   "letter case"},
    {"TILEFILE", "the graphics list"},
    {"MAPSIZE", "columns of the editor grid"},
    {"TILESIZE", "cell size of the editor grid in pixels"},
    {"RASTER", "added to `TILESIZE`"},
    {"USEMAPSIZE", "0: `MAPDIMX` and `MAPDIMY` give the grid in pixels"},
    {"MAPDIMX", "grid width in pixels (with `USEMAPSIZE` 0)"},
    {"MAPDIMY", "grid height in pixels (with `USEMAPSIZE` 0)"},
    {"BUILDMODE", "1 starts in the editor, 0 in the game"},
    {"DEVTILESIZEFACTOR", "with `BUILDMODE` 1: `TILESIZE` is divided by it"},
    {"WORLDMODE", "`FREE`: the full editor (place anywhere, undo, save); anything else the "
                  "GRID editor"},
    {"WORLDOBJECTS", "highest object index: a level holds at most this + 1 objects"},
    {"CLEARCOLOUR", "red, green and blue (0 to 255, separated by commas or blanks): every "
                    "frame starts filled with this colour (`0,0,40` a dark blue). Absent, "
                    "nothing clears the screen between frames; see Level and world files"},
    {"USEBGBOX", "1 fills a box behind the palette"},
    {"GUITOP", "y of the palette strip in screen pixels"},
    {"GUIH", "x where the palette strip begins"},
    {"GUIOBJECTSIZE", "width and height of one palette item in pixels"},
};

struct IdWords {
  int id;
  const char* words;
};

const IdWords kIds[] = {
    {object_id::kPlayerShip, "the ship for the contact rules: damage and pickups apply to it"},
    {object_id::kInertButtonA, "button without action"},
    {object_id::kQuitButton, "button: ends the program while clicked"},
    {object_id::kPlayerShot, "the ship's shot: fired by weapon 5, removed near the right edge; "
                             "kills enemies and starts the explosion"},
    {object_id::kDebris, "debris, shed by weapon 7 to the left of its shooter"},
    {object_id::kEnemy, "enemy: fires its `useWeapon` on the enemy-fire turns while on screen; "
                        "a shot makes it fall and fade and may leave a bonus; hurts the ship"},
    {object_id::kExplosion, "explosion: the first one of the level is restarted at each hit"},
    {object_id::kIntroBanner, "intro banner: holds the level still; hidden when the world "
                              "starts to scroll (see Ticker and banners)"},
    {object_id::kGameOverBanner, "game-over banner: shown when the ship's `hp` runs out; never "
                                 "scrolled"},
    {object_id::kPinnedPictureA, "never scrolled: stays where it is placed on the screen"},
    {object_id::kPinnedPictureB, "never scrolled, as 16"},
    {object_id::kBolt, "enemy bolt (weapon 20): flies left, hurts the ship"},
    {object_id::kFlak, "flak (weapon 21): removed at the left or top edge, hurts the ship"},
    {object_id::kBomb, "bomb (weapon 22): removed at the left or bottom edge, hurts the ship"},
    {object_id::kAsteroid, "knocked back by a shot: turns round, shrinks and fades"},
    {object_id::kInertButtonB, "button without action"},
    {object_id::kWarpButton, "button: goes to level -1 while clicked"},
    {object_id::kShrinkHeightButton, "button: user scale, height - 0.1"},
    {object_id::kGrowHeightButton, "button: user scale, height + 0.1"},
    {object_id::kGrowWidthButton, "button: user scale, width + 0.1"},
    {object_id::kShrinkWidthButton, "button: user scale, width - 0.1"},
    {object_id::kTitleButton, "button: back to the title (level 0) while clicked"},
    {object_id::kScaleResetButton, "button: user scale back to 0"},
    {object_id::kGunshipA, "fires its `useWeapon` on the enemy-fire turns"},
    {object_id::kGunshipB, "as 34"},
    {object_id::kGunshipC, "as 34"},
    {object_id::kTurret, "fires its `useWeapon` at each tick that falls on its update"},
    {object_id::kHudPanel, "pinned to the top left; the shield bar is drawn right of it"},
    {object_id::kBonus, "bonus: may appear where an enemy (9) was shot; heals the ship by its "
                        "`hp`, up to the ship type's own"},
};

const IdWords kWeapons[] = {
    {weapon::kPlayerShot, "the ship's shot, at the ship's nose"},
    {weapon::kDebris, "debris, its own height left of the shooter"},
    {weapon::kRelaunchedEnemy,
     "a fallen enemy (id 9), restored from its type, left of the shooter"},
    {weapon::kGameOverBanner, "the game-over banner (the engine fires it)"},
    {weapon::kBolt, "a bolt, from the shooter's middle"},
    {weapon::kFlak, "flak"},
    {weapon::kBomb, "a bomb"},
};

const IdWords kMovementModes[] = {
    {movement_mode::kAnyDirection, "x and y, both directions"},
    {movement_mode::kUpOnly, "up only"},
    {movement_mode::kDownOnly, "down only"},
    {movement_mode::kLeftOnly, "left only"},
    {movement_mode::kRightOnly, "right only"},
    {movement_mode::kLeftAndRight, "left and right"},
    {movement_mode::kUpAndDown, "up and down"},
};

const IdWords kTouchEffects[] = {
    {touch_effect::kCarryDown, "`worldFTileTransport`: carries the ship down"},
    {touch_effect::kCarryLeft, "`worldFTileTransport`: carries the ship left"},
    {touch_effect::kCarryRight, "`worldFTileTransport`: carries the ship right"},
    {touch_effect::kCarryUp, "`worldFTileTransport`: carries the ship up"},
    {touch_effect::kVanishOnContact, "`worldFTileCollisionDestroy`: a contact makes the object "
                                     "vanish (any non-zero value but 2)"},
    {touch_effect::kFadeOnContact, "`worldFTileCollisionDestroy`: a contact fades the object out"},
};

const char* KindWords(DescriptorValueKind kind) {
  switch (kind) {
    case DescriptorValueKind::kInteger: return "integer";
    case DescriptorValueKind::kRoundedDecimal: return "decimal, rounded to an integer";
    case DescriptorValueKind::kDecimal: return "decimal";
    case DescriptorValueKind::kIntegerAsDecimal: return "integer (no fractions)";
    case DescriptorValueKind::kByte: return "integer, -128 to 127 (wraps)";
    case DescriptorValueKind::kText: return "text, the whole line";
    case DescriptorValueKind::kNotRead: return "not read";
  }
  return "";
}

std::string Code(const std::string& text) { return text.empty() ? "(empty)" : "`" + text + "`"; }

void Section(std::ostringstream& out, ReferenceSection section) {
  out << "\n## " << ReferenceSectionTitle(section) << "\n\n";
}

void Configuration(std::ostringstream& out) {
  Section(out, ReferenceSection::kConfiguration);
  out << "All configuration files share one format: records of four lines, the key, a line "
         "that is not read (usually `{`), the value, a line that is not read (usually `}`). "
         "Keys are compared exactly (letter case, blanks); a key a reader does not know is "
         "skipped with its record; when a key comes twice, the last one wins. Every line "
         "counts: there are no comments or blank separators. A number is read from its leading "
         "digits (`800px` is 800, `1.6` is 1, letters alone are 0). Paths use `\\` and are "
         "relative to the data directory; folder values end in `\\`. A missing root, "
         "application, paths or map settings file ends the program with a message naming it; "
         "a missing codec or GUI settings file leaves its values at their start.\n";
  for (const SettingsFile& file : ConfigurationFiles()) {
    const bool fixed = std::string_view(file.namedBy) == kRootSettingsFile;
    out << "\n### " << file.title << (fixed ? " (always " : " (named by ") << Code(file.namedBy)
        << ")\n\n"
        << "| key | value | what it does |\n|---|---|---|\n";
    for (const KeyedSetting& setting : file.keys) {
      const auto words = kSettingWords.find(setting.key);
      out << "| `" << setting.key << "` | " << (setting.number ? "number" : "text") << " | "
          << (words != kSettingWords.end() ? words->second : "(not described)") << " |\n";
    }
  }
}

void Descriptors(std::ostringstream& out) {
  Section(out, ReferenceSection::kDescriptors);
  out << "The tile type list (`TILEINI`) names one type a line; the type number is the line "
         "number from 0, and a line `POINTER` ends the list (it is the editor's brush and gets "
         "no picture). Type NAME is described by `NAME.dll` in the descriptor folder: pairs of "
         "lines, a key and its value, in any order; a key given twice keeps its last value. A "
         "missing descriptor is written with the defaults below and takes effect at the next "
         "start.\n\n"
         "**A type is only live when its descriptor holds a key that is read into no field** "
         "(such as `worldFTileIsActive`, which new descriptors carry): objects of a type without "
         "one start switched off and are not drawn.\n\n"
         "| key | field | read as | default | range | what it does |\n"
         "|---|---|---|---|---|---|\n";
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) {
    out << "| `" << fact.key << "` | " << (fact.field.empty() ? "-" : "`" + fact.field + "`")
        << " | " << KindWords(fact.kind) << " | "
        << (fact.inDefaultDescriptor ? Code(fact.defaultValue) : "not written") << " | "
        << fact.range << " | " << (fact.words.empty() ? "(not described)" : fact.words) << " |\n";
  }
}

void ObjectIds(std::ostringstream& out) {
  Section(out, ReferenceSection::kBehaviourIds);
  out << "`worldFTileID` gives an object its role in the game rules; ids not listed have no "
         "rule of their own. Pooled kinds (marked) are switched off when a level starts and "
         "switched on by the rules: place as many as may be in play at once, out of sight.\n\n"
         "| id | pooled | role |\n|---|---|---|\n";
  for (const IdWords& id : kIds)
    out << "| " << id.id << " | " << (IsFixedKind(id.id) ? "yes" : "") << " | " << id.words
        << " |\n";
  Section(out, ReferenceSection::kWeapons);
  out << "`useWeapon` names what an object fires: a weapon switches on the first switched-off "
         "object whose id is the weapon's number. Other numbers fire nothing.\n\n"
         "| weapon | fires |\n|---|---|\n";
  for (const IdWords& w : kWeapons) out << "| " << w.id << " | " << w.words << " |\n";
  Section(out, ReferenceSection::kMovementModes);
  out << "`worldFTilePlayerMOVE` of the ship (and of a pointer object): the directions a step "
         "may take.\n\n| mode | steps |\n|---|---|\n";
  for (const IdWords& m : kMovementModes) out << "| " << m.id << " | " << m.words << " |\n";
  out << "| other | none |\n";
  Section(out, ReferenceSection::kCollisionKinds);
  out << "`worldFTileCollision`:\n\n| value | the object |\n|---|---|\n"
         "| 0 | takes part in no collision |\n"
         "| 1 | solid for the ship, and an obstacle and target for every other moving object "
         "(shots hit it); the ship itself must be 1 for any collision to be tested |\n"
         "| other (2) | solid for the ship only: shots and other movers pass through |\n\n"
         "The ship's own shots (id "
      << object_id::kPlayerShot << ") never block it.\n";
  Section(out, ReferenceSection::kTouchEffects);
  out << "| value | meaning |\n|---|---|\n";
  for (const IdWords& t : kTouchEffects) out << "| " << t.id << " | " << t.words << " |\n";
}

void Worlds(std::ostringstream& out) {
  Section(out, ReferenceSection::kWorldFiles);
  out << "Level n is the file `THEGAME` + n + `.dll` (level 0 is the title, 1 the first level "
         "the player starts, negative levels are written `-1`). A world file is a list of "
         "7-line records, then the line `"
      << kEndMarker
      << "`:\n\n"
         "| line | holds |\n|---|---|\n"
         "| 1 | `"
      << kObjectMarker
      << "` |\n"
         "| 2 | type number (line of the tile type list, from 0; at most "
      << kMaxTemplatedType
      << ") |\n"
         "| 3, 4 | x and y of the top left corner, design pixels |\n"
         "| 5, 6 | width and height, design pixels |\n"
         "| 7 | layer, 0 to "
      << kMaxLayer
      << " |\n\n"
         "Objects are updated and drawn layer by layer from 0 up, in file order within a layer. "
         "A record of a type outside the catalogue, a type without a picture, or a layer out of "
         "range is skipped. The editor's world files are `"
      << kEditorWorldFile
      << "` (FREE "
         "editor) and `"
      << kGridWorldFile
      << "` (GRID editor) in `DEVELOPEPATH`. A level holds "
         "at most `WORLDOBJECTS` + 1 objects. The ship is the object whose type has "
         "`worldFTilePlayerID`; a level without one (the title) takes object 0 as the player for "
         "contacts, which is what lets the pointer press buttons there.\n\n"
         "**Nothing clears the screen between frames** unless the map settings give "
         "`CLEARCOLOUR`. A level is meant to cover the screen with a background (a type with "
         "`worldFStretch` 1 on its lowest layer); where nothing covers it, every moving object "
         "leaves a trail of its past frames, and a level of exactly one object shows olive "
         "behind it. For a level without such a background, `CLEARCOLOUR` `0,0,40` in the map "
         "settings starts every frame dark blue. `orbix --check` names each level that has "
         "neither.\n";
}

void Rules(std::ostringstream& out) {
  const EngineState kept = engine;
  SetStartValues();
  const int tickPeriod = engine.tickPeriod;
  const int deathDelay = engine.deathDelay;
  engine = kept;
  Section(out, ReferenceSection::kOverlays);
  out << "The engine draws a block of debug text over the game unless the paths file's "
         "`PROMO` is "
      << kPromoWithoutDebug
      << ". A new game should set it. While the title "
         "(level 0) is loaded, the title text is drawn along the bottom left: credit lines, then "
         "title lines (the game's name, how to start). A data set names its own with "
         "`CREDITTEXT` and `TITLETEXT` in the paths file: plain text files, one line a row, "
         "at most 6 lines each, each line cut at 200 bytes, wide lines wrapped; either one "
         "left out (or unreadable, or empty) keeps the engine's own lines for its part. "
         "Example: `TITLETEXT` `_DATA\\title.txt` holding `Star Run` and `Press Space to "
         "start` shows those two lines under the credits. On a display narrower than 1024 "
         "pixels (the window's or the full screen's width, bars included) a warning about the "
         "resolution is drawn with it. The title text stands above the debug block when that "
         "shows.\n";
  Section(out, ReferenceSection::kTicker);
  out << "The engine's ticker ticks once every " << tickPeriod
      << " object updates, and every live object is updated once a frame, so ticks come "
         "faster the more live objects a level has. **Every level but the title stands still "
         "when it starts** and begins to scroll on tick "
      << kIntroTicks + 1 << "; then the first intro banner (id " << object_id::kIntroBanner
      << ") is hidden. The wait is about " << tickPeriod * (kIntroTicks + 1)
      << " / (live objects) frames at 60 frames a second: 20 live objects stand still for about "
      << tickPeriod * (kIntroTicks + 1) / 20 / 60
      << " seconds, 1000 for under 2. Levels that "
         "should move at once need many live objects (stars, dust) and show a banner meanwhile. "
         "After the ship is lost, the game returns to the title "
      << deathDelay
      << " ticks later.\n\n"
         "Rules a data set can break (`orbix --check`, the game's standard error and the "
         "maker's panel name each one that a data set breaks):\n\n"
         "- **Buttons need a step.** A button (worldFTileID "
      << object_id::kQuitButton << ", " << object_id::kWarpButton << " to "
      << object_id::kScaleResetButton
      << ") is pressed "
         "when its contact with the pointer's stand-in (object 0) is tested, and contacts are "
         "tested in the direction of the button's step: `worldFTileMoveH`, or `worldFTileMoveV` "
         "+ `worldFTileGlobalGravity` + `worldFTileGravity`. A button with all of them 0 is "
         "never pressed. Example: a quit button's type with `worldFTileID` 4, "
         "`worldFTileCollision` 1 and `worldFTileGlobalGravity` 1 (a step down that does not "
         "move it).\n"
         "- **A stretched background must start on the screen.** An object whose type has "
         "`worldFStretch` is stretched over the screen by its own update, which runs only "
         "while some part of it is on the screen, and it never scrolls: placed where no part "
         "of it shows when the level starts, it is never stretched and never drawn. Example: "
         "the record `TILE`, 0, 0, 0, 1280, 800, 0 (type 0 at 0, 0, as large as the design "
         "screen, on layer 0).\n"
         "- **Following needs steps.** `worldFTileFollow` only turns the type's steps toward "
         "the objects of that id; it does not make steps. Example: an enemy that homes on the "
         "ship needs `worldFTileFollow` 1, `worldFTileMoveH` -1 (or `worldFTileMoveV` 1) and "
         "`worldFTileVELO` 2; with both moves 0 it stays where it is.\n"
         "- **Enemy fire turns per level.** Every object update counts toward the next fire "
         "turn: one comes after 500 updates on level 1 and after 1000 on the title and every "
         "other level (so level 1 fires twice as often), that is on update 501 or 1001. The "
         "turn goes to the object being updated at that moment, and only an enemy or a gunship "
         "(id "
      << object_id::kEnemy << ", " << object_id::kGunshipA << ", " << object_id::kGunshipB << " or "
      << object_id::kGunshipC
      << ") whose top left corner is on the screen fires then, with its `useWeapon`; any other "
         "object lets the turn pass. Example: a level 2 with 100 live objects has a turn every "
         "10 frames, and one gunship among them fires on about one turn in a hundred, every 17 "
         "seconds at 60 frames a second; ten gunships fire ten times as often. The turrets (id "
      << object_id::kTurret
      << ") fire at ticks of their own instead. Named: a shooter whose `useWeapon` is no "
         "weapon, and one that starts off the screen where nothing moves it (no steps, no "
         "fall, a world that does not scroll).\n"
         "- **Pools.** Shots, debris, explosions, the game-over banner, bolts, flak, bombs and "
         "bonuses (ids "
      << object_id::kPlayerShot << ", " << object_id::kDebris << ", " << object_id::kExplosion
      << ", " << object_id::kGameOverBanner << ", " << object_id::kBolt << ", " << object_id::kFlak
      << ", " << object_id::kBomb << ", " << object_id::kBonus
      << ") are switched off when a level loads and switched on, one at a time, when a weapon "
         "needs one: the first switched-off object of that id is taken. A level holds as many "
         "of them as it may show at once, placed anywhere. Example: 8 shot objects let 8 "
         "shots fly at once; a level without a bomb object drops no bombs. Named: a shooter "
         "whose weapon's pool the level lacks, and bonuses that never come (no enemy, id "
      << object_id::kEnemy
      << ", to shoot) or never heal (an `hp` of 0, or not below the ship's full `hp`).\n"
         "- **A level needs an object.** A level file with no record starts as an empty black "
         "screen (Escape ends it). Example: put at least the ship in it.\n"
         "- **A picture that cannot be read keeps its place.** Its type shows a red and white "
         "crossed placeholder and every other type keeps its own picture. Example: deleting "
         "`GFX/star.png` leaves the stars as placeholders.\n"
         "- **Made-again tile lists.** When the graphics list is missing it is made again from "
         "the pictures, with a new tile type list (the old one kept as `.bak`): a type whose "
         "name is its picture's name (`SHIP` for `ship.png`) keeps its name and descriptor; "
         "any other is named `TILE` + number, and each such change is reported.\n";
}

void Media(std::ostringstream& out) {
  Section(out, ReferenceSection::kPictures);
  out << "The graphics list (`TILEFILE`) gives each type but the last its picture: 9-line "
         "records whose line 3 is the picture's name in `GFXPATH` (plus `GFXCODEC`); the other "
         "lines are not read. Pictures: PNG, BMP, JPEG, TIFF, TGA, at most 16384 pixels a side. "
         "**White (255, 255, 255) is transparent** in every picture, and an alpha channel is "
         "dropped, unless the application settings hold `PICTUREALPHA` 1: then a picture "
         "that carries an alpha channel draws with it (and its white stays white), while "
         "pictures without one keep the white key. Draw transparent pixels white with alpha "
         "0 and a picture looks the same both ways. PNG, TIFF, 32-bit BMP and TGA carry "
         "alpha (a TGA whose header declares 8 alpha bits, or 1 for 16-bit pixels). A "
         "picture drawn with its alpha keeps its shape in its shadow and reflection too: "
         "clear pixels leave what is behind them alone.\n";
  Section(out, ReferenceSection::kSounds);
  out << "Effects, from `SNDPATH` with `SOUNDCODEC`: ";
  bool first = true;
  for (const LevelEffect& effect : kLevelEffects) {
    out << (first ? "" : ", ") << "`" << effect.name << "`";
    first = false;
  }
  out << " (the ship's shot, an explosion, an enemy hit). Sound files: WAV in any common "
         "encoding (8-, 16-, 24- and 32-bit integer, float, mu-law, A-law, ADPCM), Ogg Vorbis, "
         "Ogg Opus, FLAC, mono or stereo, at most 64 000 000 bytes once decoded to 16 bits. "
         "Music of level n: the file named n "
         "with `MUSICCODEC`; with `.mod` a missing module falls back to `"
      << kFallbackModule << ".mod`, played silent. Music loops.\n";
}

}  // namespace

std::string DataReferenceText() {
  std::ostringstream out;
  out << "# orbix data reference\n\n"
         "Every file, key and number a data set for orbix uses, with what the engine does with "
         "it. This file is written by `orbix --data-reference` from the engine's own tables; "
         "a test keeps it in step with the program. `orbix --new-game DIR` makes a small game "
         "that uses most of it, and `orbix --check` reports what the engine would skip.\n\n"
         "Contents: ";
  for (const ReferenceSection section : ReferenceSections())
    out << (section == ReferenceSections().front() ? "" : ", ") << ReferenceSectionTitle(section);
  out << ".\n";
  Configuration(out);
  Descriptors(out);
  ObjectIds(out);
  Worlds(out);
  Rules(out);
  Media(out);
  return out.str();
}

std::string UndescribedKeys() {
  std::string missing;
  for (const SettingsFile& file : ConfigurationFiles())
    for (const KeyedSetting& setting : file.keys)
      if (!kSettingWords.contains(setting.key))
        missing += std::string("configuration key ") + setting.key + "\n";
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) {
    if (fact.words.empty()) missing += "descriptor key " + fact.key + "\n";
  }
  return missing;
}
