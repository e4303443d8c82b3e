// Reading world files: level files in the game, the editor's world file in build mode.
#include <string>
#include <utility>

#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "runtime/draw/fonts.h"
#include "runtime/draw/readable_text.h"
#include "runtime/draw/quads.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"
#include "state/maker_problems.h"
#include "state/reference_sections.h"
#include "state/object_limits.h"
#include "world/editor_notice.h"
#include "world/editor_recovery.h"
#include "world/object_ids.h"
#include "world/object_quads.h"
#include "world/object_table.h"
#include "world/screen_mapping.h"
#include "world/world_file_format.h"
#include "world/tile_catalogue.h"
#include "world/world_problems.h"
#include "world/world_files.h"
#include "world/world_read_hook.h"
#include "world/world_record.h"

namespace {

enum class WorldKind { Level, Editor };

constexpr int kSmoothFontQuality = 0x10;

constexpr int kRecordLines = 7;  // the marker and six values

// What reading worlds keeps between reads.
struct WorldReading {
  WorldReadHook hook;
  // The kind of world that loaded the status font, to load it the same way for a new screen.
  WorldKind hudFontKind = WorldKind::Level;
  // The object records of the file read last, made or skipped.
  int objectRecords = 0;
};

WorldReading& CurrentReading() { return engine.caches.Get<WorldReading>(); }

// Lines missing at the end of the file read as empty and give 0; the lines as written are
// kept for what the maker is told.
WorldRecord ReadObjectRecord(TextFile& file, WorldRecordRead& told) {
  WorldRecord r;
  int k = 0;
  for (int* field : {&r.type, &r.x, &r.y, &r.width, &r.height, &r.layer}) {
    if (!file.AtEnd()) told.linesPresent += 1;
    told.texts[k] = file.ReadLine();
    *field = TextToInt(told.texts[k++]);
  }
  return r;
}

// Makes the object at `index` from a record. A level object whose type has no image is not
// made (false); the editor keeps such objects, invisible, so that saving keeps them too.
bool MakeObject(int index, const WorldRecord& r, WorldKind kind) {
  EngineState& e = engine;
  int quad = MakeQuad(-1, r.type);
  if (!quad && kind == WorldKind::Level) return false;
  // A marker line other than "TILE" rewrites the object counted last: its quad goes first.
  if (index <= e.world.lastObject) FreeOwnedQuads(index, index);
  WorldObject& o = e.objects[index];
  o.quad = quad;
  o.type = r.type;
  CopyTypeIntoObject(index, r.type);
  o.x = r.x;
  o.fx = o.baseX = static_cast<float>(r.x);
  o.y = r.y;
  o.fy = o.baseY = static_cast<float>(r.y);
  o.width = o.baseWidth = static_cast<float>(r.width);
  o.height = o.baseHeight = static_cast<float>(r.height);
  o.layer = r.layer;
  if (o.layer > e.world.topLayer) e.world.topLayer = o.layer;
  AnchorObject(index);
  ScaleObject(index);
  if (o.globalScrollH != 0) e.world.worldScrollH = o.globalScrollH;
  if (o.globalScrollV != 0) e.world.worldScrollV = o.globalScrollV;
  if (o.useLayerScroll) e.world.layerScrollUsed = 1;
  CaptureTypeTemplate(index);
  if (o.id == object_id::kIntroBanner) e.sim.levelInMotion = false;
  return true;
}

// A stretched background is stretched over the screen by its own update, which only runs
// while part of it is on the screen; it does not scroll with the world. Placed where no part
// of it shows at the start, it is never stretched and never drawn.
void ReportStretchedOffScreen(int index, int line, const std::string& path) {
  const EngineState& e = engine;
  const WorldObject& o = e.objects[index];
  if (o.stretch == 0) return;
  const bool shown = static_cast<double>(o.y) + o.height > e.world.playAreaTop &&
                     static_cast<double>(o.x) + o.width > 0.0 &&
                     o.y < Nearest(e.world.playAreaBottom) && o.x < Nearest(e.config.screenWidth);
  if (shown) return;
  const std::vector<std::string>& names = TileTypeNames();
  const std::string name = o.type >= 0 && o.type < static_cast<int>(names.size())
                               ? names[o.type]
                               : IntToText(o.type);
  ReportMakerProblem(path, line,
                     "a stretched background (type " + name +
                         ", worldFStretch) placed where "
                         "no part of it is on the screen: it is never stretched and never drawn; "
                         "place it so that it overlaps the screen at the start, at 0, 0 for "
                         "example" +
                         SeeReference(ReferenceSection::kWorldFiles),
                     "stretched background off the screen");
}

// Records that would write outside a table (no object counted yet, more objects than the
// table holds, a type outside the catalogue or the templates, a layer outside 0..64) are
// skipped whole; the rest of the file loads.
void ReadWorldObjects(TextFile& file, WorldKind kind, const std::string& path) {
  EngineState& e = engine;
  e.world.readType = 0;
  e.world.lastObject = -1;
  const WorldReadHook& hook = CurrentReading().hook;
  WorldFileTally tally;
  CurrentReading().objectRecords = 0;
  for (int line = 1;; line += kRecordLines) {
    std::string marker = file.ReadLine();
    if (marker == kEndMarker) break;
    bool newObject = marker == kObjectMarker;
    if (newObject) CurrentReading().objectRecords += 1;
    WorldRecordRead told;
    told.line = line;
    told.marker = marker;
    WorldRecord record = ReadObjectRecord(file, told);
    e.world.readType = record.type;
    int index = newObject ? e.world.lastObject + 1 : e.world.lastObject;
    RecordOutcome outcome = RecordOutcome::kMade;
    if (!IsObjectIndex(index)) {
      outcome = newObject ? RecordOutcome::kTableFull : RecordOutcome::kNoObjectCounted;
    } else if (!IsWorldType(record.type)) {
      outcome = RecordOutcome::kTypeOutside;
    } else if (!IsWorldLayer(record.layer)) {
      outcome = RecordOutcome::kLayerOutside;
    } else if (!MakeObject(index, record, kind)) {
      outcome = RecordOutcome::kNoPicture;
    } else if (newObject) {
      e.world.lastObject = index;
    }
    if (outcome == RecordOutcome::kMade && kind == WorldKind::Level)
      ReportStretchedOffScreen(index, line, path);
    told.record = record;
    told.object = index;
    told.outcome = outcome;
    ReportWorldRecord(path, kind == WorldKind::Editor, told, tally);
    if (hook) hook(told);
    if (file.AtEnd()) break;
  }
  ReportWorldFileEnd(path, tally);
  // Only what this file holds can be redone.
  e.world.redoTop = e.world.lastObject;
}

void LoadHudFontOnce(WorldKind kind) {
  EngineState& e = engine;
  if (FontExists(e.world.hudFont) || e.world.hudFontLoaded) return;
  CurrentReading().hudFontKind = kind;
  // Sized by its capital letters on this screen, so the title and status texts can be read
  // on every screen; the texts' layout steps their rows by the font's own line.
  const int capHeight = ReadableCapHeight(e.screen.screenPixelWidth, e.screen.screenPixelHeight);
  e.world.hudFont = LoadFontFaceByCapHeight(-1, "ARIAL", capHeight,
                                            kind == WorldKind::Level ? kSmoothFontQuality : 0);
  e.world.hudFontLoaded = true;
}

// The ship of the world just read (the last one when there are several). Known from the
// start, nothing mistakes an object of the new world that sits at the index of the previous
// world's ship for it. A world without a ship takes object 0 as its player, as every world
// did at start-up: the title's pointer clicks its buttons through collisions with it.
int FindPlayer() {
  int player = 0;
  for (int k = 0; k <= engine.world.lastObject; ++k) {
    if (engine.objects[k].playerId != 0) player = k;
  }
  return player;
}

// Reads the opened file into the cleared world and closes it.
void ReadOpenedWorld(TextFile& file, WorldKind kind, const std::string& path) {
  ReadWorldObjects(file, kind, path);
  engine.sim.playerObject = FindPlayer();
  if (kind == WorldKind::Level) engine.sim.playerDead = false;
  LoadHudFontOnce(kind);
  file.Close();
}

void ClearForLoad() {
  ClearWorld();
  engine.sim.playerObject = 0;
  engine.world.topLayer = 0;
}

// Clears the world and reads the file; false when it could not be opened.
bool LoadWorld(const std::string& path, WorldKind kind) {
  ClearForLoad();
  TextFile file = TextFile::OpenForRead(path);
  if (!file) return false;
  ReadOpenedWorld(file, kind, path);
  return true;
}

// The enemies of level 1 fire twice as often as elsewhere.
void SetLevelPace() {
  EngineState& e = engine;
  if (e.flow.currentLevel == level_number::kTitle) {
    e.sim.enemyFireInterval = 1000;
    e.sim.levelInMotion = true;
  } else if (e.flow.currentLevel == level_number::kFirst) {
    e.sim.enemyFireInterval = 500;
  } else {
    e.sim.enemyFireInterval = 1000;
  }
}

}  // namespace

void LoadLevelWorld(const std::string& path) {
  // A missing level falls back to the title level, which the main loop loads next.
  if (!LoadWorld(path, WorldKind::Level)) {
    engine.flow.currentLevel = level_number::kTitle;
  } else if (CurrentReading().objectRecords == 0) {
    ReportMakerProblem(path, 0,
                       "the level holds no object record: it starts as an empty black screen with "
                       "nothing to play, which Escape ends" +
                           SeeReference(ReferenceSection::kWorldFiles));
  }
  SetLevelPace();
}

// The world stays as it was unless the file opens and the editor's unsaved work (if any) is
// kept first: a failed load never costs the designer the world they see.
bool ReadDevWorld(std::string* why) {
  const std::string path = engine.config.developePath + kEditorWorldFile;
  TextFile file = TextFile::OpenForRead(path);
  if (!file) {
    if (why) *why = LastReadFailure() + "; the world stays as it was";
    return false;
  }
  if (KeepEditorWorkBeforeLoad(path, LoadDevWorld) != KeepBeforeLoad::kKept) {
    file.Close();
    if (why) why->clear();
    return false;
  }
  ClearForLoad();
  ReadOpenedWorld(file, WorldKind::Editor, path);
  ForgetEditorWorldWrittenElsewhere();
  // Leaving build mode continues with the edited world as level 1 instead of its file.
  engine.flow.currentLevel = level_number::kFirst;
  engine.flow.loadedLevel = level_number::kFirst;
  return true;
}

void LoadDevWorld() {
  const std::string shown = ShownDataPath(engine.config.developePath + kEditorWorldFile);
  std::string why;
  if (ReadDevWorld(&why)) {
    SayEditorOutcome(NoticeKind::kDone, "Loaded " + shown + ": " + WorldObjectCountText());
  } else if (!why.empty()) {
    SayEditorOutcome(NoticeKind::kFailed, "Not loaded: " + shown + ": " + why);
  }
}

WorldReadHook SetWorldReadHook(WorldReadHook hook) {
  std::swap(hook, CurrentReading().hook);
  return hook;
}

void ReloadHudFontForScreen() {
  EngineState& e = engine;
  if (!e.world.hudFontLoaded) return;
  FreeFont(e.world.hudFont);
  e.world.hudFontLoaded = false;
  LoadHudFontOnce(CurrentReading().hudFontKind);
}
