#include "engine/page_answers.h"

#include <filesystem>

#include "engine/startup.h"
#include "runtime/base/path_resolve.h"
#include "runtime/platform/page_requests.h"
#include "state/engine_state.h"
#include "world/world_file_format.h"
#include "world/world_files.h"

namespace {

// The editor's world file as the engine writes it, where the page can read it; empty when
// there is none. Unsaved work in the FREE editor is saved first, as F11 does (the editor's
// notice says how it went): the download is the level being edited. A save that fails
// leaves nothing to download, rather than an older file.
std::string EditorWorldForDownload() {
  if (StartupWaitsForData()) return "";
  if (engine.buildMode == 1 && engine.worldMode == "FREE" && engine.editorUnsaved != 0) {
    SaveDevWorld();
    if (engine.editorUnsaved != 0) return "";
  }
  std::error_code error;
  const std::filesystem::path file = ResolvePath(engine.developePath + kEditorWorldFile);
  if (!std::filesystem::is_regular_file(file, error)) return "";
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? "" : absolute.string();
}

// Before the page starts again: the game ends at its next pass as Escape ends it, keeping
// the editor's unsaved work and the settings. "now" when there is nothing to keep (start-up
// still waits for the game data), so the page need not wait.
std::string EndBeforeRestart() {
  if (StartupWaitsForData()) return "now";
  engine.quitRequested = 1;
  return "";
}

}  // namespace

void AnswerThePage() {
  AnswerPageRequest("editor-world", EditorWorldForDownload);
  AnswerPageRequest("end", EndBeforeRestart);
}
