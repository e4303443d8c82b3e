#include "engine/live_reload.h"

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "config/setting_keys.h"
#include "engine/maker_notes.h"
#include "engine/map_watch.h"
#include "engine/settings_watch.h"
#include "runtime/base/file_watch.h"
#include "state/engine_state.h"
#include "world/editor_recovery.h"
#include "world/world_file_format.h"
#include "world/world_files.h"

namespace {

// A level number no level has, so that the pass loads the current level again.
constexpr int kNoLevelLoaded = INT_MIN;

struct LiveReload {
  bool enabled = false;
  bool editorWatched = false;
  std::string levelWatched;
};

LiveReload& State() {
  static LiveReload state;
  return state;
}

std::string EditorWorldFile() { return engine.config.developePath + kEditorWorldFile; }

void WatchWorldFiles(LiveReload& live) {
  if (!live.editorWatched) {
    live.editorWatched = true;
    WatchFile(EditorWorldFile());
  }
  if (!engine.paths.levelFilePath.empty() && engine.paths.levelFilePath != live.levelWatched) {
    live.levelWatched = engine.paths.levelFilePath;
    WatchFile(engine.paths.levelFilePath);
  }
}

// As the data set names it.
std::string Shown(const std::string& file) {
  const std::string& home = engine.paths.appDirectory;
  return file.compare(0, home.size(), home) == 0 ? file.substr(home.size()) : file;
}

bool Complete(const std::string& file) {
  std::string why;
  if (IsCompleteWorldFile(file, why)) return true;
  std::cerr << "orbix: " << Shown(file) << " changed but " << why
            << ": not loaded; the world stays as it was\n";
  return false;
}

}  // namespace

// Watching starts afresh: the files to watch are chosen again at the next pass.
void EnableLiveReload() {
  State() = LiveReload{};
  State().enabled = true;
}

void ReloadChangedWorld() {
  LiveReload& live = State();
  if (!live.enabled) return;
  WatchWorldFiles(live);
  WatchDataSetFiles();
  WatchSettingsFiles();
  EngineState& e = engine;
  const std::vector<std::string> changed = TakeChangedFiles();
  for (const std::string& file : changed) {
    if (ReloadChangedDataFile(file) || ReloadChangedSettingsFile(file)) continue;
    const bool playedLevel = e.config.buildMode == 0 && file == e.paths.levelFilePath;
    const bool editorWorld = file == EditorWorldFile();
    if ((!playedLevel && !editorWorld) || !Complete(file)) continue;
    if (playedLevel) {
      // Loaded as a level change is (unsaved editor work is kept first there). A designer
      // saves in another window: the game, held in the background, runs this one pass, so
      // the new level shows laid out as it plays (pictures stretched, sizes scaled) at once.
      e.flow.loadedLevel = kNoLevelLoaded;
      e.sim.focusHold = false;
      continue;
    }
    // The editor's world file: loaded as F6 loads it, unless that would throw away work the
    // designer has not saved; then the choice is theirs, and they are told what it is.
    const bool editing = e.config.buildMode != 0 && e.config.worldMode == world_mode::kFree;
    if (editing && e.editor.editorUnsaved == 0) {
      LoadDevWorld();
    } else {
      EditorWorldWrittenOutside();
    }
  }
  if (!changed.empty()) TellNewMakerProblems();
}
