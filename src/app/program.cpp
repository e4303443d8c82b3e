/*
 * Turns the parsed command line into one action: help, version, the data check, Tiled export or
 * import, the data reference and a new game each return their own exit code, and a parse error
 * prints the usage. A plain run goes to RunGame, which enters the data directory, confines writes
 * to it, applies the player's settings and sets up recording or replay before StartEngine.
 */
#include "app/program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/data_reference.h"
#include "app/new_game.h"
#include "app/program_version.h"
#include "app/run_settings.h"
#include "check/data_check.h"
#include "engine/live_reload.h"
#include "engine/maker_notes.h"
#include "engine/replay_session.h"
#include "engine/startup.h"
#include "interchange/tiled_commands.h"
#include "runtime/base/write_confinement.h"
#include "runtime/platform/environment.h"
#include "runtime/platform/file_system.h"

namespace {

// kUsageError and kNoDataSet are both 2; a failed data copy gives 1.
constexpr int kUsageError = 2;
// As --check says of a directory without a data set.
constexpr int kNoDataSet = 2;

// Replay files are named relative to where orbix was started, not to the data directory.
std::string FromStartDirectory(const std::string& path) {
  // An empty path means no recording or replay and stays empty; when no absolute path can be made,
  // the path goes on as given.
  if (path.empty()) return path;
  std::error_code error;
  const auto absolute = std::filesystem::absolute(FilesystemPath(path), error);
  return error ? path : absolute.string();
}

int RunGame(CommandLine line) {
  // Resolved before EnterDataDirectory, since afterwards the current directory is the data
  // directory, which ConfineWritesTo(".") relies on, and a relative path would resolve there
  // instead.
  line.recordPath = FromStartDirectory(line.recordPath);
  line.replayPath = FromStartDirectory(line.replayPath);
  std::string error;
  switch (EnterDataDirectory(line.dataDirectory, error, std::cerr)) {
    case DataDirectoryChoice::kEntered: break;
    case DataDirectoryChoice::kNoDataSet:
      std::cerr << "orbix: " << error << "\n";
      return kNoDataSet;
    case DataDirectoryChoice::kBadGiven:
      std::cerr << "orbix: " << error << "\n" << UsageLines();
      return kUsageError;
    case DataDirectoryChoice::kCopyFailed:
      // Not the caller's mistake: the next start tries the copy again.
      std::cerr << "orbix: " << error << "\n";
      return 1;
  }
  // A data set comes from anyone: what the run writes stays in the directory it plays.
  ConfineWritesTo(".");
  ApplyRunSettings(line, std::cerr);
  if (line.watch) EnableLiveReload();
  if (line.dev) ShowMakerPanelAlways();
  // Recording and replay are both set up before StartEngine, each with this program's version and
  // build.
  if (!line.recordPath.empty())
    StartRecordingEngine(line.recordPath, {ProgramVersion(), ProgramBuild()});
  if (!line.replayPath.empty()) {
    // Verifying shows nothing and plays nothing aloud.
    if (line.verify) {
      // The true overrides any driver already set in the environment; both are set before the
      // replay engine and the engine start.
      SetEnvironment("SDL_VIDEODRIVER", "dummy", true);
      SetEnvironment("SDL_AUDIODRIVER", "dummy", true);
    }
    StartReplayEngine(line.replayPath, line.verify, {ProgramVersion(), ProgramBuild()});
  }
  StartEngine();
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp: std::cout << HelpText(); return 0;
    case CommandLine::Action::kVersion: std::cout << VersionText(); return 0;
    case CommandLine::Action::kCheck:
      // --check without a directory checks the current one.
      return CheckDataSet(line.dataDirectory.empty() ? "." : line.dataDirectory, std::cout,
                          line.verbose);
    case CommandLine::Action::kExportTiled:
      return ExportTiledMap({line.from, line.to, line.dataDirectory}, std::cerr);
    case CommandLine::Action::kImportTiled:
      return ImportTiledMap({line.from, line.to, line.dataDirectory, line.force, line.dryRun},
                            std::cout, std::cerr);
    case CommandLine::Action::kDataReference: std::cout << DataReferenceText(); return 0;
    case CommandLine::Action::kNewGame:
      return MakeNewGame(line.newGameFolder, std::cout, std::cerr);
    case CommandLine::Action::kError:
      std::cerr << "orbix: " << line.error << "\n" << UsageLines();
      return kUsageError;
    case CommandLine::Action::kRun: break;
  }
  return RunGame(line);
}
