#include "world/editor_recovery.h"

#include <cstdio>
#include <string>

#include "runtime/base/file_backup.h"
#include "runtime/base/path_resolve.h"
#include "state/engine_state.h"
#include "world/world_file_format.h"
#include "world/world_files.h"

namespace {

std::string WorldFile() { return engine.developePath + kEditorWorldFile; }
std::string RecoveryFile() { return engine.developePath + kEditorRecoveryFile; }

bool EndsFromFreeEditor() { return engine.buildMode != 0 && engine.worldMode == "FREE"; }

// Names as the file system spells them, so they can be copied from the message.
void PrintRecoveryNotice() {
  std::fprintf(stderr,
               "orbix: the editor's unsaved world is kept in %s\n"
               "orbix: to go on with it, copy it over %s and press F6 in the editor\n",
               ResolvePath(RecoveryFile()).c_str(), ResolvePath(WorldFile()).c_str());
}

}  // namespace

void KeepUnsavedEditorWork() {
  if (!EndsFromFreeEditor() || !engine.editorUnsaved) return;
  // The recovery file of an earlier run may still hold work nobody has taken over yet.
  if (FileIsNewer(RecoveryFile(), WorldFile())) KeepBackupCopy(RecoveryFile());
  if (WriteWorldFile(RecoveryFile())) {
    engine.editorUnsaved = 0;
    PrintRecoveryNotice();
  } else {
    std::fprintf(stderr, "orbix: the editor's unsaved world could not be written to %s\n",
                 ResolvePath(RecoveryFile()).c_str());
  }
}

void ReportEditorRecovery() {
  if (FileIsNewer(RecoveryFile(), WorldFile())) PrintRecoveryNotice();
}
