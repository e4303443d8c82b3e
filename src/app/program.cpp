#include "app/program.h"

#include <iostream>

#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/program_version.h"
#include "check/data_check.h"
#include "config/window_override.h"
#include "engine/live_reload.h"
#include "engine/startup.h"
#include "interchange/tiled_commands.h"
#include "runtime/base/write_confinement.h"

namespace {

constexpr int kUsageError = 2;

int RunGame(const CommandLine& line) {
  std::string error;
  if (!EnterDataDirectory(line.dataDirectory, error)) {
    std::cerr << "orbix: " << error << "\n";
    // A data directory that cannot be entered is a bad argument; a per-user copy of the
    // installed game that cannot be made is not.
    if (line.dataDirectory.empty()) return 1;
    std::cerr << UsageLines();
    return kUsageError;
  }
  // A data set comes from anyone: what the run writes stays in the directory it plays.
  ConfineWritesTo(".");
  RunWindowOverride() = line.window;
  if (line.watch) EnableLiveReload();
  StartEngine();
}

}  // namespace

int RunProgram(int argc, const char* const* argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::cout << HelpText();
      return 0;
    case CommandLine::Action::kVersion:
      std::cout << VersionText();
      return 0;
    case CommandLine::Action::kCheck:
      return CheckDataSet(line.dataDirectory.empty() ? "." : line.dataDirectory, std::cout);
    case CommandLine::Action::kExportTiled:
      return ExportTiledMap(line.from, line.to, std::cerr);
    case CommandLine::Action::kImportTiled:
      return ImportTiledMap(line.from, line.to, std::cerr);
    case CommandLine::Action::kError:
      std::cerr << "orbix: " << line.error << "\n" << UsageLines();
      return kUsageError;
    case CommandLine::Action::kRun: break;
  }
  return RunGame(line);
}
