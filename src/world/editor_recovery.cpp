#include "world/editor_recovery.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/base/file_backup.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/user_folders.h"
#include "state/engine_state.h"
#include "world/editor_notice.h"
#include "world/world_file_format.h"
#include "world/world_files.h"

namespace {

bool writtenElsewhere = false;

// The folder of the player's data folder that takes the work the data set refuses.
constexpr const char* kRecoveryFolder = "orbix-recovered";

std::string WorldFile() { return engine.developePath + kEditorWorldFile; }
std::string RecoveryFile() { return engine.developePath + kEditorRecoveryFile; }

// Names as the file system spells them, so they can be copied from the message.
void PrintRecoveryNotice(const std::string& recovery) {
  std::fprintf(stderr,
               "orbix: the editor's unsaved world is kept in %s\n"
               "orbix: to go on with it, copy it over %s and press F6 in the editor\n",
               ResolvePath(recovery).c_str(), ResolvePath(WorldFile()).c_str());
}

bool WriteRecoveryTo(const std::string& recovery, std::string* why) {
  // The recovery file of an earlier run may still hold work nobody has taken over yet.
  if (FileIsNewer(recovery, WorldFile())) KeepBackupCopy(recovery);
  return WriteWorldFile(recovery, why);
}

// Where the work goes when the data set refuses it (the recovery file is a link out of it,
// its folder cannot be written): a folder of the player's own, with the same confinement
// inside it as the data set has. Empty when there is no such folder.
std::string RecoveryElsewhere(std::string* why) {
  std::string reason;
  const std::filesystem::path home = DataHome(reason);
  if (home.empty()) {
    *why = reason;
    return "";
  }
  const std::filesystem::path folder = home / kRecoveryFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    *why = folder.string() + ": " + error.message();
    return "";
  }
  const std::string root = WriteConfinementRoot();
  ConfineWritesTo(folder.string());
  const std::string recovery = (folder / kEditorRecoveryFile).string();
  const bool written = WriteRecoveryTo(recovery, why);
  ConfineWritesTo(root);
  return written ? recovery : "";
}

bool WriteRecovery(std::string* why) {
  std::string kept;
  if (MakeDevelopmentFolder(why) && WriteRecoveryTo(RecoveryFile(), why)) {
    kept = RecoveryFile();
  } else {
    // When the player's folder cannot take it either, the reason the promised place gave is
    // the one said.
    std::string whyElsewhere;
    kept = RecoveryElsewhere(&whyElsewhere);
    if (kept.empty()) return false;
    std::fprintf(stderr, "orbix: the editor's unsaved world could not be written to %s: %s\n",
                 ResolvePath(RecoveryFile()).c_str(), why->c_str());
  }
  PrintRecoveryNotice(kept);
  ShowEditorNotice(NoticeKind::kDone, "Unsaved world kept in " +
                                          (kept == RecoveryFile() ? ShownDataPath(kept) : kept));
  return true;
}

std::string NotKept(const std::string& why) {
  return "the unsaved world could not be kept in " + ShownDataPath(RecoveryFile()) + ": " + why;
}

}  // namespace

void KeepUnsavedEditorWork() {
  if (!engine.editorUnsaved) return;
  std::string why;
  if (WriteRecovery(&why)) {
    // Kept: an end that comes this way again (a signal during the end) has nothing to add.
    engine.editorUnsaved = 0;
    return;
  }
  std::fprintf(stderr, "orbix: the editor's unsaved world could not be written to %s: %s\n",
               ResolvePath(RecoveryFile()).c_str(), why.c_str());
}

bool KeepEditorWorkBeforeLoad(const std::string& path) {
  if (!engine.editorUnsaved) return true;
  std::string why;
  if (WriteRecovery(&why)) return true;
  if (engine.lastObject < 0) return true;
  SayEditorOutcome(NoticeKind::kFailed, "Not loaded: " + ShownDataPath(path) + ": " + NotKept(why));
  ShowEditorNotice(NoticeKind::kFailed, "F11 saves it; F4 drops it, then the load can go ahead");
  return false;
}

void KeepEditorWorkBeforeLevelChange(const std::string& path) {
  if (!engine.editorUnsaved) return;
  std::string why;
  if (WriteRecovery(&why) || engine.lastObject < 0) return;
  SayEditorOutcome(NoticeKind::kFailed, "Loading " + ShownDataPath(path) + ": " + NotKept(why));
}

// Only a recovery file the game may have written counts: a link planted out of the data set
// holds nobody's work. The one in the player's data folder counts too.
void ReportEditorRecovery() {
  const std::string root = WriteConfinementRoot();
  if (FileIsNewer(RecoveryFile(), WorldFile()) &&
      (root.empty() || WriteRefusal(root, ResolvePath(RecoveryFile())).empty()))
    PrintRecoveryNotice(RecoveryFile());
  std::string ignored;
  const std::filesystem::path home = DataHome(ignored);
  if (home.empty()) return;
  const std::string elsewhere = (home / kRecoveryFolder / kEditorRecoveryFile).string();
  if (FileIsNewer(elsewhere, WorldFile())) PrintRecoveryNotice(elsewhere);
}

// The work stays unsaved (it is not in the world file): the editor's world is never replaced
// by a later save of the other program without the designer's F6.
void EditorWorldWrittenOutside() {
  writtenElsewhere = true;
  // In the game with nothing unsaved there is nothing to decide yet: F11 keeps the backup.
  if (engine.buildMode == 0 && !engine.editorUnsaved) return;
  const std::string shown = ShownDataPath(WorldFile());
  SayEditorOutcome(NoticeKind::kFailed, shown + " was saved by another program");
  std::string why;
  if (engine.editorUnsaved && !WriteRecovery(&why)) {
    SayEditorOutcome(NoticeKind::kFailed, "Not kept: " + NotKept(why));
  }
  SayEditorOutcome(NoticeKind::kFailed,
                   "F6 loads it; F11 replaces it, keeping it as " + shown + ".bak");
}

bool EditorWorldWrittenElsewhere() { return writtenElsewhere; }
void ForgetEditorWorldWrittenElsewhere() { writtenElsewhere = false; }
