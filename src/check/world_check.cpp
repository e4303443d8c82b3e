#include "check/world_check.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/level_flow.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "state/object_limits.h"
#include "world/object_ids.h"
#include "world/world_file_format.h"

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
};

int64_t ObjectCapacity() {
  return std::clamp<int64_t>(int64_t{engine.worldObjects} + 1, 0, kMaxObjectRecords);
}

std::string TypeLabel(const CatalogueFacts& catalogue, int type) {
  std::string label = "type " + IntToText(type);
  if (type >= 0 && type < static_cast<int>(catalogue.typeNames.size()))
    label += " (" + catalogue.typeNames[type] + ")";
  return label;
}

// Mirrors the world reader: which records it would skip, and why.
// `present` counts the value lines the file really holds; the others read as empty.
void CheckRecord(ScanState& scan, int markerLine, const std::string& marker,
                 const std::vector<std::string>& values, int present, int& lastObject) {
  const bool newObject = marker == kObjectMarker;
  const int type = TextToInt(values[0]);
  const int layer = TextToInt(values[5]);
  const int64_t index = newObject ? int64_t{lastObject} + 1 : lastObject;
  for (int k = 0; k < present; ++k) {
    if (!IsWholeNumber(values[k]))
      scan.report.Add(scan.path, markerLine + 1 + k,
                      std::string(kValueNames[k]) + " '" + values[k] +
                          "' is not a whole number; read as " + IntToText(TextToInt(values[k])));
  }
  std::string skipped;
  if (!newObject && lastObject < 0) {
    skipped = "'" + marker + "' where TILE should start a record, before any object: skipped";
  } else if (!newObject) {
    scan.report.Add(scan.path, markerLine,
                    "'" + marker + "' where TILE should start a record: the record overwrites "
                    "the object before it");
  } else if (index >= ObjectCapacity()) {
    skipped = "more objects than the table holds (WORLDOBJECTS " +
              IntToText(engine.worldObjects) + "): skipped";
  }
  if (!skipped.empty()) {
    scan.report.Add(scan.path, markerLine, skipped);
    return;
  }
  if (!IsWorldType(type)) {
    scan.report.Add(scan.path, markerLine + 1,
                    "type " + IntToText(type) + " is not in the catalogue (0 to " +
                        IntToText(std::min<int>(static_cast<int>(engine.tileTypes.size()) - 1,
                                                kMaxTemplatedType)) +
                        "): record skipped");
    return;
  }
  if (!IsWorldLayer(layer)) {
    scan.report.Add(scan.path, markerLine + 6,
                    "layer " + IntToText(layer) + " is outside 0 to " + IntToText(kMaxLayer) +
                        ": record skipped");
    return;
  }
  if (type >= scan.catalogue.pictured) {
    // The editor keeps such objects, invisible; a level leaves them out.
    scan.report.Add(scan.path, markerLine + 1,
                    TypeLabel(scan.catalogue, type) + " has no picture: " +
                        (scan.kind == WorldKind::Level ? "record skipped" : "the object is invisible"));
    if (scan.kind == WorldKind::Level) return;
  }
  scan.typesUsed.push_back(type);
  if (newObject) lastObject = static_cast<int>(index);
}

void ScanWorld(ScanState& scan, int file) {
  int lastObject = -1;
  int line = 1;
  for (;;) {
    const std::string marker = ReadTextLine(file);
    const int markerLine = line++;
    if (marker == kEndMarker) break;
    std::vector<std::string> values;
    int present = 0;
    for (int k = 0; k < kRecordValues; ++k) {
      if (!AtEndOfFile(file)) present += 1;
      values.push_back(ReadTextLine(file));
    }
    if (present < kRecordValues)
      scan.report.Add(scan.path, markerLine,
                      "record cut short by the end of the file: its missing lines read as 0");
    line += kRecordValues;
    CheckRecord(scan, markerLine, marker, values, present, lastObject);
    if (AtEndOfFile(file)) break;
  }
}

// Scans one world file; false when it cannot be opened.
bool CheckWorldFile(ScanState& scan) {
  int file = OpenTextForRead(-1, scan.path);
  if (!file) return false;
  ScanWorld(scan, file);
  CloseTextFile(file);
  return true;
}

int TypeId(int type) {
  return type >= 0 && type < static_cast<int>(engine.tileTypes.size()) ? engine.tileTypes[type].id
                                                                         : 0;
}

}  // namespace

std::vector<int> CheckWorlds(const CatalogueFacts& catalogue, CheckReport& report) {
  std::vector<int> levels = {0, 1};
  std::vector<std::string> reachedBy = {"the game starts there", "the title starts it"};
  for (size_t k = 0; k < levels.size(); ++k) {
    ScanState scan{catalogue, report, LevelFileName(levels[k]), WorldKind::Level, {}};
    if (!CheckWorldFile(scan)) {
      report.Add(scan.path, 0,
                 "missing: level " + IntToText(levels[k]) + " is reached (" + reachedBy[k] +
                     ") and the game falls back to the title");
      continue;
    }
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
  CheckWorldFile(editor);
  return levels;
}
