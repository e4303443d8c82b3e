// Writing the editor's world file, in design pixels whatever the screen.
#include <memory>
#include <string>
#include <vector>

#include "runtime/base/background_writes.h"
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

void WriteRecordLines(TextFile& file, const WorldRecord& r) {
  file.WriteLine(kObjectMarker);
  for (int value : {r.type, r.x, r.y, r.width, r.height, r.layer}) {
    file.WriteLine(IntToText(value));
  }
}

void AddLine(std::string& text, const std::string& line) {
  text += line;
  text += "\r\n";
}

void AddRecordLines(std::string& text, const WorldRecord& r) {
  AddLine(text, kObjectMarker);
  for (int value : {r.type, r.x, r.y, r.width, r.height, r.layer}) AddLine(text, IntToText(value));
}

// Why the last write of this thread failed, as the file layer knows it.
std::string ThreadWriteFailure() {
  std::string why = LastFileFailure();
  return why.empty() ? "it could not be written" : why;
}

}  // namespace

std::string WorldFileText() {
  const EngineState& e = engine;
  std::string text;
  const ScreenMapping mapping = CurrentScreenMapping();
  for (int i = 0; i <= e.world.lastObject && i < static_cast<int>(e.objects.size()); ++i) {
    const WorldObject& o = e.objects[i];
    const DesignPlacement design = SavedPlacement(o, mapping);
    AddRecordLines(text, {o.type, design.x, design.y, design.width, design.height, o.layer});
  }
  AddLine(text, kEndMarker);
  return text;
}

bool WriteWorldFile(const std::string& path, std::string* why) {
  std::string reason;
  if (WriteWholeTextFile(path, WorldFileText(), reason)) return true;
  if (why) *why = reason;
  return false;
}

bool WriteWorldRecords(const std::string& path, const std::vector<WorldRecord>& records) {
  TextFile file = TextFile::Create(path);
  if (!file) return false;
  for (const WorldRecord& r : records) WriteRecordLines(file, r);
  file.WriteLine(kEndMarker);
  return file.Close();
}

bool MakeWorldFolder(const std::string& folder, std::string* why, bool* made) {
  *made = false;
  if (folder.empty()) return true;
  return MakeFolders(folder, why, made);
}

void SayWorldFolderMade(const std::string& folder) {
  SayEditorOutcome(NoticeKind::kDone, "Made the folder " + ShownDataPath(folder));
}

namespace {

struct DevWorldSave {
  std::string folder;
  std::string path;
  std::string text;
  bool keepOther = false;
  bool folderMade = false;  // the writer's, read by the follow-up once the write has ended
};

WriteOutcome WriteDevWorld(DevWorldSave& save) {
  WriteOutcome outcome;
  if (!MakeWorldFolder(save.folder, &outcome.why, &save.folderMade)) return outcome;
  if (save.keepOther && !KeepBackupCopy(save.path)) {
    outcome.why = "the version another program saved could not be kept as a backup (" +
                  ThreadWriteFailure() + ")";
    return outcome;
  }
  outcome.written = WriteWholeTextFile(save.path, save.text, outcome.why);
  return outcome;
}

// The world counts as saved only when it is still the one written: objects placed while the
// write was under way stay unsaved.
void FollowDevWorldSave(const DevWorldSave& save, const std::string& count,
                        const WriteOutcome& outcome) {
  if (save.folderMade) SayWorldFolderMade(save.folder);
  const std::string shown = ShownDataPath(save.path);
  if (!outcome.written) {
    // Leaving the editor then starts from the title.
    engine.flow.currentLevel = 0;
    SayEditorOutcome(NoticeKind::kFailed, "Not saved: " + shown + ": " + outcome.why);
    return;
  }
  if (WorldFileText() == save.text) engine.editor.editorUnsaved = false;
  ForgetEditorWorldWrittenElsewhere();
  const std::string keptOther =
      save.keepOther ? "; the version another program saved is kept as " + shown + ".bak" : "";
  SayEditorOutcome(NoticeKind::kDone, "Saved " + shown + ": " + count + keptOther);
}

}  // namespace

// A save that did not reach the disk whole leaves the old file as it was and counts as not
// made at all. A version another program saved since the editor last loaded or saved is
// kept as a backup before it is replaced. The world is taken as it is now; the writer's
// thread writes it, so a slow disk never holds up the editor.
void SaveDevWorld() {
  auto save = std::make_shared<DevWorldSave>();
  save->folder = engine.config.developePath;
  save->path = engine.config.developePath + kEditorWorldFile;
  save->text = WorldFileText();
  save->keepOther = EditorWorldWrittenElsewhere();
  const std::string count = WorldObjectCountText();
  QueueWriteInStep(
      [save] { return WriteDevWorld(*save); },
      [save, count](const WriteOutcome& outcome) { FollowDevWorldSave(*save, count, outcome); });
}
