#include "check/world_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "check/level_play_check.h"
#include "state/reference_sections.h"
#include "engine/level_flow.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/display.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/object_ids.h"
#include "world/object_table.h"
#include "world/tile_catalogue.h"
#include "world/world_file_format.h"
#include "world/world_files.h"
#include "world/world_read_hook.h"

namespace {

// Behaviour ids of the buttons that change the level, and the level each sets.
constexpr struct {
  int id;
  int level;
  const char* name;
} kLevelButtons[] = {{object_id::kTitleButton, 0, "a TITLE button"},
                     {object_id::kWarpButton, -1, "a WARP button"}};

constexpr int kRecordValues = 6;   // type, x, y, width, height, layer
const char* const kValueNames[kRecordValues] = {"type", "x", "y", "width", "height", "layer"};

enum class WorldKind { Level, Editor };

struct ScanState {
  const CatalogueFacts& catalogue;
  CheckReport& report;
  std::string path;
  WorldKind kind;
  std::vector<int> typesUsed;
  int objectZeroLine = 0;
  int firstBeyondTable = 0;   // the marker line of the first record the table had no room for
  int beyondTable = 0;        // records without room

  // Records of one file with the same problem are alike.
  std::string Kind(const char* problem) const { return path + "|" + problem; }
};

std::string TypeLabel(const CatalogueFacts& catalogue, int type) {
  std::string label = "type " + IntToText(type);
  if (type >= 0 && type < static_cast<int>(catalogue.typeNames.size()))
    label += " (" + catalogue.typeNames[type] + ")";
  return label;
}

// What the world reader did with one record, and what it read differently from what the
// file says. `picturesKnown`: false when start-up would make the graphics list, so that no
// type is taken to lack a picture.
void CheckRecord(ScanState& scan, const WorldRecordRead& told, bool picturesKnown) {
  const int markerLine = told.line;
  const bool newObject = told.marker == kObjectMarker;
  for (int k = 0; k < told.linesPresent; ++k) {
    if (!IsWholeNumber(told.texts[k]))
      scan.report.Add(
          scan.path, markerLine + 1 + k,
          std::string(kValueNames[k]) + " '" + told.texts[k] + "' is not a whole number; read as " +
              IntToText(TextToInt(told.texts[k])) + SeeReference(ReferenceSection::kWorldFiles),
          scan.Kind("not a whole number"));
  }
  if (told.linesPresent < kRecordValues)
    scan.report.Add(scan.path, markerLine,
                    "record cut short by the end of the file: its missing lines read as 0" +
                        SeeReference(ReferenceSection::kWorldFiles));
  const int type = told.record.type;
  const int layer = told.record.layer;
  if (!newObject && told.outcome != RecordOutcome::kNoObjectCounted) {
    scan.report.Add(scan.path, markerLine,
                    "'" + told.marker + "' where TILE should start a record: the record overwrites "
                    "the object before it" + SeeReference(ReferenceSection::kWorldFiles),
                    scan.Kind("marker overwrites"));
  }
  switch (told.outcome) {
    case RecordOutcome::kNoObjectCounted:
      scan.report.Add(scan.path, markerLine,
                      "'" + told.marker +
                          "' where TILE should start a record, before any object: skipped" +
                          SeeReference(ReferenceSection::kWorldFiles),
                      scan.Kind("marker before any object"));
      return;
    case RecordOutcome::kTableFull:
      if (scan.beyondTable++ == 0) scan.firstBeyondTable = markerLine;
      return;
    case RecordOutcome::kTypeOutside:
      scan.report.Add(scan.path, markerLine + 1,
                      "type " + IntToText(type) + " is not in the catalogue (0 to " +
                          IntToText(std::min<int>(static_cast<int>(engine.tileTypes.size()) - 1,
                                                  kMaxTemplatedType)) +
                          "): record skipped" + SeeReference(ReferenceSection::kWorldFiles),
                      scan.Kind("type outside"));
      return;
    case RecordOutcome::kLayerOutside:
      scan.report.Add(scan.path, markerLine + 6,
                      "layer " + IntToText(layer) + " is outside 0 to " + IntToText(kMaxLayer) +
                          ": record skipped" + SeeReference(ReferenceSection::kWorldFiles),
                      scan.Kind("layer outside"));
      return;
    case RecordOutcome::kNoPicture:
      if (!picturesKnown) break;
      scan.report.Add(scan.path, markerLine + 1,
                      TypeLabel(scan.catalogue, type) + " has no picture: record skipped" +
                          SeeReference(ReferenceSection::kWorldFiles),
                      scan.Kind("no picture"));
      return;
    case RecordOutcome::kMade:
      // The editor keeps such objects, invisible.
      if (picturesKnown && scan.kind == WorldKind::Editor && type >= scan.catalogue.pictured)
        scan.report.Add(scan.path, markerLine + 1,
                        TypeLabel(scan.catalogue, type) + " has no picture: the object is invisible",
                        scan.Kind("invisible"));
      if (told.object == 0) scan.objectZeroLine = markerLine;
      break;
  }
  scan.typesUsed.push_back(type);
}

// Reads one world file with the world reader itself; false when it cannot be opened.
bool CheckWorldFile(ScanState& scan, bool picturesKnown) {
  int file = OpenTextForRead(-1, scan.path);
  if (!file) return false;
  CloseTextFile(file);
  WorldReadHook previous = SetWorldReadHook(
      [&](const WorldRecordRead& told) { CheckRecord(scan, told, picturesKnown); });
  if (scan.kind == WorldKind::Level) {
    LoadLevelWorld(scan.path);
  } else {
    ReadDevWorld();
  }
  SetWorldReadHook(std::move(previous));
  // What lies past the table is one problem, however many records it holds.
  if (scan.beyondTable > 0) {
    const int more = scan.beyondTable - 1;
    scan.report.Add(scan.path, scan.firstBeyondTable,
                    "more objects than the table holds (WORLDOBJECTS " +
                        IntToText(engine.worldObjects) + ": objects 0 to " +
                        IntToText(engine.worldObjects) + "): this record" +
                        (more > 0 ? " and the " + IntToText(more) + " after it are" : " is") +
                        " skipped" + SeeReference(ReferenceSection::kWorldFiles));
  }
  return true;
}

// The world reader makes objects with the pictures' quads, on a screen of the design size.
// Without a graphics list, which start-up would make, there are no pictures to load.
bool PrepareWorldReading() {
  EngineState& e = engine;
  // Pictures of an earlier check in this process must not stand in for missing ones.
  CloseDisplay();
  InitQuadSystem();
  ResetObjectTable();
  e.screenWidth = static_cast<float>(e.resBaseW);
  e.screenHeight = static_cast<float>(e.resBaseH);
  e.baseAspect = e.screenWidth / e.screenHeight;
  if (!FileOpens(e.tileFile)) return false;
  // As the type list reader leaves them: the last type takes no picture.
  e.selectedType = static_cast<int>(e.tileTypes.size()) - 1;
  e.typeQuad.assign(e.selectedType + 2, 0);
  e.typeWidth.assign(e.selectedType + 2, 0.0f);
  e.typeHeight.assign(e.selectedType + 2, 0.0f);
  LoadTileImages();
  return true;
}

int TypeId(int type) {
  return type >= 0 && type < static_cast<int>(engine.tileTypes.size()) ? engine.tileTypes[type].id
                                                                         : 0;
}

}  // namespace

std::vector<int> CheckWorlds(const CatalogueFacts& catalogue, CheckReport& report) {
  const bool picturesKnown = PrepareWorldReading();
  std::vector<int> levels = {0, 1};
  std::vector<std::string> reachedBy = {"the game starts there", "the title starts it"};
  for (size_t k = 0; k < levels.size(); ++k) {
    ScanState scan{catalogue, report, LevelFileName(levels[k]), WorldKind::Level, {}};
    // Only the level's own objects count for its scroll, not a speed left by another level.
    engine.worldScrollH = engine.worldScrollV = 0;
    if (!CheckWorldFile(scan, picturesKnown)) {
      report.Add(scan.path, 0,
                 "missing: level " + IntToText(levels[k]) + " is reached (" + reachedBy[k] +
                     ") and the game falls back to the title" +
                     SeeReference(ReferenceSection::kWorldFiles));
      continue;
    }
    if (picturesKnown) CheckLevelPlay(catalogue, {scan.path, levels[k], scan.objectZeroLine}, report);
    for (int type : scan.typesUsed) {
      for (const auto& button : kLevelButtons) {
        if (TypeId(type) != button.id ||
            std::find(levels.begin(), levels.end(), button.level) != levels.end())
          continue;
        levels.push_back(button.level);
        reachedBy.push_back(std::string(button.name) + " in level " + IntToText(levels[k]) +
                            " sets it");
      }
    }
  }
  ScanState editor{catalogue, report, engine.developePath + kEditorWorldFile, WorldKind::Editor, {}};
  CheckWorldFile(editor, picturesKnown);
  return levels;
}
