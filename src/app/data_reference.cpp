/*
 * Builds the Markdown data reference from the engine's own tables and constants. DataReferenceText
 * writes a title and a contents line, then calls six writers in a fixed order: configuration,
 * descriptors, ids, worlds, rules, media. Each writer appends to one shared ostringstream and
 * opens its sections through Section, so every heading is the title ReferenceSectionTitle gives.
 * Table rows come from ConfigurationFiles, DescriptorKeyFacts and the named-value lists, and the
 * fixed prose between them has the relevant constants inserted. UndescribedKeys walks the same two
 * key tables and lists every key that has no words.
 */
#include "app/data_reference.h"

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "config/data_set_root.h"
#include "state/reference_sections.h"
#include "config/setting_keys.h"
#include "config/setting_tables.h"
#include "engine/level_flow.h"
#include "present/level_sound.h"
#include "present/overlays.h"
#include "sim/ticker.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/descriptor_facts.h"
#include "world/object_ids.h"
#include "world/tile_list_format.h"
#include "world/value_names.h"
#include "world/world_file_format.h"

namespace {

// Gives the words for the "read as" column of the descriptor table, one phrase for each kind a
// descriptor value is read as.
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
  // Reached only for a value outside the listed enumerators, which then shows as an empty cell.
  return "";
}

// Wraps a value in backticks as inline code. An empty value shows as "(empty)" so its cell is not
// mistaken for a blank one. For example, "800" becomes `800`.
std::string Code(const std::string& text) { return text.empty() ? "(empty)" : "`" + text + "`"; }

void Section(std::ostringstream& out, ReferenceSection section) {
  // The blank lines around the heading keep it apart from the paragraph or table that comes before
  // and after it.
  out << "\n## " << ReferenceSectionTitle(section) << "\n\n";
}

void Configuration(std::ostringstream& out) {
  Section(out, ReferenceSection::kConfiguration);
  // This paragraph is fixed text. Only the per-file tables below come from the configuration
  // readers' tables.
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
    // namedBy is compared by content with kRootSettingsFile. Only a match gets "(always NAME)";
    // every other file gets "(named by NAME)".
    const bool fixed = std::string_view(file.namedBy) == kRootSettingsFile;
    out << "\n### " << file.title << (fixed ? " (always " : " (named by ") << Code(file.namedBy)
        << ")\n\n"
        << "| key | value | what it does |\n|---|---|---|\n";
    for (const KeyedSetting& setting : file.keys) {
      // An empty words string shows as "(not described)", the same test UndescribedKeys uses to
      // list the key. `number` picks between "number" and "text".
      out << "| `" << setting.key << "` | " << (setting.number ? "number" : "text") << " | "
          << (*setting.words ? setting.words : "(not described)") << " |\n";
    }
  }
}

void Descriptors(std::ostringstream& out) {
  Section(out, ReferenceSection::kDescriptors);
  // The key that names the type list and the line that ends it are inserted from their constants,
  // so renaming either one changes this text with it.
  out << "The tile type list (`" << setting_key::kTypeList
      << "`) names one type a line; the type number is the line number from 0, and a line `"
      << kTypeListEnd
      << "` ends the list (it is the editor's brush and gets no picture). Type NAME is described "
         "by `NAME.dll` in the descriptor folder: pairs of "
         "lines, a key and its value, in any order; a key given twice keeps its last value. A "
         "missing descriptor is written with the defaults below and takes effect at the next "
         "start.\n\n"
         "**A type is only live when its descriptor holds a key that is read into no field** "
         "(such as `worldFTileIsActive`, which new descriptors carry): objects of a type without "
         "one start switched off and are not drawn.\n\n"
         "| key | field | read as | default | range | what it does |\n"
         "|---|---|---|---|---|---|\n";
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) {
    // A key read into no field gets "-" in the field column. A key the default descriptor does not
    // carry gets "not written" instead of a default value.
    out << "| `" << fact.key << "` | " << (fact.field.empty() ? "-" : "`" + fact.field + "`")
        << " | " << KindWords(fact.kind) << " | "
        << (fact.inDefaultDescriptor ? Code(fact.defaultValue) : "not written") << " | "
        << fact.range << " | " << (fact.words.empty() ? "(not described)" : fact.words) << " |\n";
  }
}

// Writes five sections in turn: behaviour ids, weapons, movement modes, collision kinds and touch
// effects.
void ObjectIds(std::ostringstream& out) {
  Section(out, ReferenceSection::kBehaviourIds);
  out << "`worldFTileID` gives an object its role in the game rules; ids not listed have no "
         "rule of their own. Pooled kinds (marked) are switched off when a level starts and "
         "switched on by the rules: place as many as may be in play at once, out of sight.\n\n"
         "| id | pooled | role |\n|---|---|---|\n";
  // Only ids that have words get a row, which is what the prose's "ids not listed have no rule"
  // relies on. IsFixedKind fills the pooled column.
  for (const NamedValue& id : BehaviourValues())
    if (*id.words)
      out << "| " << id.value << " | " << (IsFixedKind(id.value) ? "yes" : "") << " | " << id.words
          << " |\n";
  Section(out, ReferenceSection::kWeapons);
  out << "`useWeapon` names what an object fires: a weapon switches on the first switched-off "
         "object whose id is the weapon's number. Other numbers fire nothing.\n\n"
         "| weapon | fires |\n|---|---|\n";
  // Weapon numbers without words are left out, just as ids are.
  for (const NamedValue& w : WeaponValues())
    if (*w.words) out << "| " << w.value << " | " << w.words << " |\n";
  Section(out, ReferenceSection::kMovementModes);
  out << "`worldFTilePlayerMOVE` of the ship (and of a pointer object): the directions a step "
         "may take.\n\n| mode | steps |\n|---|---|\n";
  // Every movement mode is listed, described or not, and a closing "other" row covers every value
  // the table lacks.
  for (const NamedValue& m : MovementModeValues())
    out << "| " << m.value << " | " << m.words << " |\n";
  out << "| other | none |\n";
  Section(out, ReferenceSection::kCollisionKinds);
  // The collision table is fixed text. Only the player shot's id comes from object_id.
  out << "`worldFTileCollision`:\n\n| value | the object |\n|---|---|\n"
         "| 0 | takes part in no collision |\n"
         "| 1 | solid for the ship, and an obstacle and target for every other moving object "
         "(shots hit it); the ship itself must be 1 for any collision to be tested |\n"
         "| other (2) | solid for the ship only: shots and other movers pass through |\n\n"
         "The ship's own shots (id "
      << object_id::kPlayerShot << ") never block it.\n";
  Section(out, ReferenceSection::kTouchEffects);
  out << "| value | meaning |\n|---|---|\n";
  // Transport values and collision outcomes share one value column, so each row names the key it
  // belongs to. All transport values get a row, but only the collision outcomes that have words
  // do.
  for (const NamedValue& t : TransportValues())
    out << "| " << t.value << " | `worldFTileTransport`: " << t.words << " |\n";
  for (const NamedValue& o : CollisionOutcomeValues())
    if (*o.words)
      out << "| " << o.value << " | `worldFTileCollisionDestroy`: " << o.words << " |\n";
}

void Worlds(std::ostringstream& out) {
  Section(out, ReferenceSection::kWorldFiles);
  // The world-file markers, the highest templated type, the highest layer and the editor's file
  // names are inserted from their constants. The rest of the record layout is fixed prose.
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
  // SetStartValues writes into the global `engine`, so the whole state is saved first and put back
  // at 427. Writing the reference thus leaves the engine as it was, and only the start values of
  // tickPeriod and deathDelay are taken from that reset.
  const EngineState kept = engine;
  SetStartValues();
  const int tickPeriod = engine.sim.tickPeriod;
  const int deathDelay = engine.sim.deathDelay;
  engine = kept;
  Section(out, ReferenceSection::kOverlays);
  // The PROMO value that hides the debug block is inserted from kPromoWithoutDebug.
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
  // The wait is worked out from the start values: tickPeriod * (kIntroTicks + 1) object updates,
  // shared among the live objects each frame. The example for 20 objects divides by 20 and then by
  // 60 in integer arithmetic, so its seconds are rounded down.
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
  // The picture and transparency rules are fixed text, with no table behind them.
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
  // The effect names are joined with ", ". The `first` flag keeps the separator off the first
  // name.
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
  // Only the first section title has no comma before it. A later title is told apart from the
  // first by comparing it with front().
  for (const ReferenceSection section : ReferenceSections())
    out << (section == ReferenceSections().front() ? "" : ", ") << ReferenceSectionTitle(section);
  out << ".\n";
  // The writers run in this fixed order, and the sections appear in the text in that order.
  Configuration(out);
  Descriptors(out);
  ObjectIds(out);
  Worlds(out);
  Rules(out);
  Media(out);
  return out.str();
}

// Adds one line per key without words, prefixed with the table it comes from. It uses the same
// emptiness tests that give "(not described)" cells in DataReferenceText, so the result is empty
// exactly when no such cell would be written.
std::string UndescribedKeys() {
  std::string missing;
  for (const SettingsFile& file : ConfigurationFiles())
    for (const KeyedSetting& setting : file.keys)
      if (!*setting.words) missing += std::string("configuration key ") + setting.key + "\n";
  for (const DescriptorKeyFact& fact : DescriptorKeyFacts()) {
    if (fact.words.empty()) missing += "descriptor key " + fact.key + "\n";
  }
  return missing;
}
