#include "app/program.h"

#include <iostream>

#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/program_version.h"
#include "app/run_settings.h"
#include "check/data_check.h"
#include "engine/startup.h"

namespace {

constexpr int kUsageError = 2;
// As --check says of a directory without a data set.
constexpr int kNoDataSet = 2;

int RunGame(const CommandLine& line) {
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
  ApplyRunSettings(line, std::cerr);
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
