/*
 * Holds two checks. The first takes each file the engine writes and asks the write confinement
 * whether a write there, judged against the data set's real root, would be refused. The second
 * walks the data set, up to a fixed number of entries, for FIFOs, devices, sockets and links to
 * them, which the engine treats as missing.
 */
#include "check/safety_check.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "config/data_set_root.h"
#include "engine/credits_file.h"
#include "runtime/base/path_resolve.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/file_system.h"
#include "state/engine_state.h"
#include "world/tile_list_format.h"
#include "world/world_file_format.h"

namespace fs = std::filesystem;

namespace {

// A data set holds few files; a tree far larger is not walked to its end.
constexpr int kMostEntriesWalked = 100000;

void CheckWritePlace(CheckReport& report, const std::string& root, const std::string& file,
                     const std::string& when) {
  const std::string reason = WriteRefusal(root, ResolvePath(file));
  // An empty reason means the write is allowed.
  if (reason.empty()) return;
  report.Add(file, 0,
             "orbix writes this file " + when + ", but " + reason + ": the write is refused");
}

// Null for every other kind, so the result serves both as a test and as the wording.
const char* SpecialKind(FileKind kind) {
  if (kind == FileKind::kFifo) return "a FIFO";
  if (kind == FileKind::kDevice) return "a device";
  if (kind == FileKind::kSocket) return "a socket";
  return nullptr;
}

}  // namespace

void CheckWritePlaces(CheckReport& report) {
  const EngineState& e = engine;
  // In the notation the write confinement compares ("/" separators on every system).
  const std::string root = RealPath(".");
  // When the data set's root cannot be resolved, no write place is judged.
  if (root.empty()) return;
  CheckWritePlace(report, root, e.paths.appDirectory + kGameCreditsFile, "at every start");
  CheckWritePlace(report, root, e.config.tileFile, "when it is missing");
  CheckWritePlace(report, root, e.config.tileIniPath, "when the graphics list is missing");
  CheckWritePlace(report, root, e.config.tileIniPath + ".bak", "when the graphics list is missing");
  // The descriptor of generated type 0 stands for every descriptor start-up would generate.
  CheckWritePlace(report, root, DescriptorFilePath(kGeneratedTypePrefix + std::string("0")),
                  "(and every other missing descriptor)");
  CheckWritePlace(report, root, e.config.developePath + kEditorWorldFile, "when the editor saves");
  CheckWritePlace(report, root, e.config.developePath + kEditorRecoveryFile,
                  "when the editor ends with unsaved changes");
}

void CheckSpecialFiles(CheckReport& report) {
  std::error_code code;
  int walked = 0;
  // The walk skips folders it may not read, and stops at the first error or after
  // kMostEntriesWalked entries.
  for (fs::recursive_directory_iterator
           it(".", fs::directory_options::skip_permission_denied, code),
       end;
       !code && it != end && walked < kMostEntriesWalked; it.increment(code), ++walked) {
    const std::string path = it->path().lexically_relative(".").string();
    // The entry itself is examined, not what a link leads to, so links can be told apart from
    // their targets.
    const FileKind itself = FactsOfItself(path).kind;
    if (itself == FileKind::kMissing) continue;
    std::string kind;
    if (const char* special = SpecialKind(itself)) {
      kind = special;
    } else if (itself == FileKind::kLink && SpecialKind(FactsOf(path).kind)) {
      kind = std::string("a link to ") + SpecialKind(FactsOf(path).kind);
    }
    if (kind.empty()) continue;
    std::string shown = path;  // in the data set's own notation, as every report names files
    // Separators become backslashes so the name matches the data set's notation used by every
    // other report.
    for (char& c : shown)
      if (c == '/') c = '\\';
    report.Add(shown, 0, kind + ", not a file: orbix treats it as missing wherever it is named");
  }
}
