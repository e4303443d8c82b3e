#include "app/program.h"

#include <filesystem>
#include <iostream>

#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/program_version.h"
#include "check/data_check.h"
#include "config/window_override.h"
#include "engine/replay_session.h"
#include "engine/startup.h"

namespace {

constexpr int kUsageError = 2;

// Replay files are named relative to where orbix was started, not to the data directory.
std::string FromStartDirectory(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

int RunGame(CommandLine line) {
  line.recordPath = FromStartDirectory(line.recordPath);
  line.replayPath = FromStartDirectory(line.replayPath);
  std::string error;
  if (!EnterDataDirectory(line.dataDirectory, error)) {
    std::cerr << "orbix: " << error << "\n";
    // A data directory that cannot be entered is a bad argument; a per-user copy of the
    // installed game that cannot be made is not.
    if (line.dataDirectory.empty()) return 1;
    std::cerr << UsageLines();
    return kUsageError;
  }
  RunWindowOverride() = line.window;
  if (!line.recordPath.empty()) StartRecordingEngine(line.recordPath, ProgramVersion());
  if (!line.replayPath.empty()) StartReplayEngine(line.replayPath, line.verify, ProgramVersion());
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
    case CommandLine::Action::kError:
      std::cerr << "orbix: " << line.error << "\n" << UsageLines();
      return kUsageError;
    case CommandLine::Action::kRun: break;
  }
  return RunGame(line);
}
