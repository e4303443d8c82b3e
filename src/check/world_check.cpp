#include "check/world_check.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "state/level_numbers.h"
#include "state/reference_sections.h"
#include "engine/level_flow.h"
#include "engine/level_rules.h"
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
} kLevelButtons[] = {{object_id::kTitleButton, level_number::kTitle, "a TITLE button"},
                     {object_id::kWarpButton, level_number::kWarp, "a WARP button"}};

enum class CheckedWorldKind { Level, Editor };

struct ScanState {
  const CatalogueFacts& catalogue;
  CheckReport& report;
  std::string path;
  CheckedWorldKind kind;
  std::vector<int> typesUsed;
  int level = 0;
  bool picturesKnown = true;
};

// What the checker keeps of each record the reader took: the types used, for the buttons
// that reach other levels. The reader reports the record's problems itself.
void CheckRecord(ScanState& scan, const WorldRecordRead& told) {
  // Without the pictures loaded, a record skipped for want of one still counts.
  const bool unknownPicture = told.outcome == RecordOutcome::kNoPicture && !TilePicturesLoaded();
  if (told.outcome != RecordOutcome::kMade && !unknownPicture) return;
  scan.typesUsed.push_back(told.record.type);
}

// Reads one world file with the world reader itself; false when it cannot be opened.
bool CheckWorldFile(ScanState& scan) {
  TextFile file = TextFile::OpenForRead(scan.path);
  if (!file) return false;
  file.Close();
  WorldReadHook previous = SetWorldReadHook(
      [&](const WorldRecordRead& told) { CheckRecord(scan, told); });
  if (scan.kind == CheckedWorldKind::Level) {
    // The level's number sets its pace (the enemies' fire turns), as a level change does.
    engine.flow.currentLevel = scan.level;
    LoadLevelAndJudge(scan.path, scan.level, scan.picturesKnown);
  } else {
    ReadDevWorld();
  }
  SetWorldReadHook(std::move(previous));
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
  e.config.screenWidth = static_cast<float>(e.config.resBaseW);
  e.config.screenHeight = static_cast<float>(e.config.resBaseH);
  e.world.baseAspect = e.config.screenWidth / e.config.screenHeight;
  if (!FileOpens(e.config.tileFile)) return false;
  // As the type list reader leaves them: the last type takes no picture.
  e.editor.selectedType = static_cast<int>(e.tileTypes.size()) - 1;
  e.typeQuad.assign(e.editor.selectedType + 2, 0);
  e.typeWidth.assign(e.editor.selectedType + 2, 0.0f);
  e.typeHeight.assign(e.editor.selectedType + 2, 0.0f);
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
  std::vector<int> levels = {level_number::kTitle, level_number::kFirst};
  std::vector<std::string> reachedBy = {"the game starts there", "the title starts it"};
  for (size_t k = 0; k < levels.size(); ++k) {
    ScanState scan{catalogue, report,       LevelFileName(levels[k]), CheckedWorldKind::Level, {},
                   levels[k], picturesKnown};
    // Only the level's own objects count for its scroll, not a speed left by another level.
    engine.world.worldScrollH = engine.world.worldScrollV = 0;
    if (!CheckWorldFile(scan)) {
      report.Add(scan.path, 0,
                 "missing: level " + IntToText(levels[k]) + " is reached (" + reachedBy[k] +
                     ") and the game falls back to the title" +
                     SeeReference(ReferenceSection::kWorldFiles));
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
  ScanState editor{catalogue,
                   report,
                   engine.config.developePath + kEditorWorldFile,
                   CheckedWorldKind::Editor,
                   {}};
  CheckWorldFile(editor);
  return levels;
}
