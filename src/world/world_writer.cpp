// Writing the editor's world file, in design pixels whatever the screen.
#include <string>
#include <vector>

#include "runtime/base/file_backup.h"
#include "runtime/base/folder_make.h"
#include "runtime/base/nearest.h"
#include "runtime/base/text.h"
#include "runtime/base/text_file.h"
#include "state/engine_state.h"
#include "state/level_numbers.h"
#include "world/editor_notice.h"
#include "world/editor_recovery.h"
#include "world/screen_mapping.h"
#include "world/world_file_format.h"
#include "world/world_files.h"
#include "world/world_record.h"

namespace {

// An object still where ScaleObject put it from its base values (as read from a file, or
// rescaled since) is written with those base values, so it reloads exactly as it is. Any
// other object (placed, or shifted in the editor, or moved by play) is written at its screen
// placement mapped back to design pixels.
DesignPlacement SavedPlacement(const WorldObject& o, const ScreenMapping& mapping) {
  ScreenPlacement shown{o.x, o.y, o.width, o.height};
  if (PlaceOnScreen(o.baseX, o.baseY, o.baseWidth, o.baseHeight, mapping) == shown) {
    return {Nearest(o.baseX), Nearest(o.baseY), Nearest(o.baseWidth), Nearest(o.baseHeight)};
  }
  return DesignFromScreen(shown, mapping);
}

void WriteRecordLines(int file, const WorldRecord& r) {
  WriteTextLine(file, kObjectMarker);
  for (int value : {r.type, r.x, r.y, r.width, r.height, r.layer}) {
    WriteTextLine(file, IntToText(value));
  }
}

void WriteObjectRecord(int file, const WorldObject& o, const ScreenMapping& mapping) {
  DesignPlacement design = SavedPlacement(o, mapping);
  WriteRecordLines(file, {o.type, design.x, design.y, design.width, design.height, o.layer});
}

// Why a write failed, as the file layer knows it.
std::string WriteFailure() {
  std::string why = LastWriteFailure();
  return why.empty() ? "it could not be written" : why;
}

bool Fail(std::string* why) {
  if (why) *why = WriteFailure();
  return false;
}

}  // namespace

bool WriteWorldFile(const std::string& path, std::string* why) {
  EngineState& e = engine;
  int file = CreateTextFile(-1, path);
  if (!file) return Fail(why);
  const ScreenMapping mapping = CurrentScreenMapping();
  for (int i = 0; i <= e.lastObject && i < static_cast<int>(e.objects.size()); ++i) {
    WriteObjectRecord(file, e.objects[i], mapping);
  }
  WriteTextLine(file, kEndMarker);
  return CloseTextFile(file) != 0 || Fail(why);
}

bool WriteWorldRecords(const std::string& path, const std::vector<WorldRecord>& records) {
  int file = CreateTextFile(-1, path);
  if (!file) return false;
  for (const WorldRecord& r : records) WriteRecordLines(file, r);
  WriteTextLine(file, kEndMarker);
  return CloseTextFile(file) != 0;
}

bool MakeDevelopmentFolder(std::string* why) {
  if (engine.developePath.empty()) return true;
  bool made = false;
  if (!MakeFolders(engine.developePath, why, &made)) return false;
  if (made)
    SayEditorOutcome(NoticeKind::kDone, "Made the folder " + ShownDataPath(engine.developePath));
  return true;
}

// A save that did not reach the disk whole leaves the old file as it was and counts as not
// made at all. A version another program saved since the editor last loaded or saved is
// kept as a backup before it is replaced.
void SaveDevWorld() {
  const std::string path = engine.developePath + kEditorWorldFile;
  std::string why;
  std::string keptOther;
  bool saved = MakeDevelopmentFolder(&why);
  if (saved && EditorWorldWrittenElsewhere()) {
    saved = KeepBackupCopy(path) != 0;
    if (saved) {
      keptOther = "; the version another program saved is kept as " + ShownDataPath(path) + ".bak";
    } else {
      why = "the version another program saved could not be kept as a backup (" + WriteFailure() +
            ")";
    }
  }
  if (saved) saved = WriteWorldFile(path, &why);
  if (!saved) {
    engine.currentLevel = level_number::kTitle;
    SayEditorOutcome(NoticeKind::kFailed, "Not saved: " + ShownDataPath(path) + ": " + why);
    return;
  }
  engine.editorUnsaved = 0;
  ForgetEditorWorldWrittenElsewhere();
  SayEditorOutcome(NoticeKind::kDone,
                   "Saved " + ShownDataPath(path) + ": " + WorldObjectCountText() + keptOther);
}
