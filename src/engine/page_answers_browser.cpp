#include "engine/page_answers.h"

#include <filesystem>

#include "engine/startup.h"
#include "runtime/base/path_resolve.h"
#include "runtime/platform/page_requests.h"
#include "runtime/screen/display.h"
#include "state/engine_state.h"
#include "world/world_file_format.h"

namespace {

// The editor's world file, as the engine last wrote it, where the page can read it; empty
// when there is none, or when the editor holds changes not saved yet: the download is the
// level being edited. The page only reads here, never saves: what the world does must come
// from the input alone, or a recorded game would not play back the same.
std::string EditorWorldForDownload() {
  if (StartupWaitsForData() || engine.editor.editorUnsaved != 0) return "";
  std::error_code error;
  const std::filesystem::path file = ResolvePath(engine.config.developePath + kEditorWorldFile);
  if (!std::filesystem::is_regular_file(file, error)) return "";
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  return error ? "" : absolute.string();
}

std::string EditorUnsaved() { return engine.editor.editorUnsaved != 0 ? "yes" : ""; }

// Before the page starts again: the game ends as when its window is closed, after its next
// pass, keeping the editor's unsaved work and the settings; a recording ends with it as with
// a closed window.
std::string EndBeforeRestart() {
  NoteDisplayQuit();
  return "";
}

}  // namespace

void AnswerThePage() {
  AnswerPageRequest("editor-world", EditorWorldForDownload);
  AnswerPageRequest("editor-unsaved", EditorUnsaved);
  AnswerPageRequest("end", EndBeforeRestart);
}
