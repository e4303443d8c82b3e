#pragma once
// The program's command line: what to do, on which data directory, and the screen the
// player asked for. Parsing only: nothing here touches files or the engine.
#include <string>

#include "config/window_override.h"

struct CommandLine {
  enum class Action {
    kRun,
    kHelp,
    kVersion,
    kCheck,
    kExportTiled,
    kImportTiled,
    kNewGame,
    kDataReference,
    kError
  };
  Action action = Action::kRun;
  std::string dataDirectory;  // empty: the current directory (or the installed game); for the
                              // Tiled commands, the one above the world file
  WindowOverride window;
  bool dev = false;           // the data set is being made: show the maker's panel
  bool watch = false;         // reload the level being played when its file changes
  std::string from, to;       // the two files of --export-tiled and --import-tiled
  bool force = false;         // --force: import even what would empty a layer
  bool dryRun = false;        // --dry-run: say what the import would change
  std::string newGameFolder;  // --new-game DIR
  int musicVolume = -1;       // 0..100, or -1: as the player's settings say
  int effectsVolume = -1;
  std::string error;       // for kError: one line, without the program name
  std::string recordPath;  // --record FILE: write the game's replay there
  std::string replayPath;  // --replay FILE: play that replay back
  bool verify = false;     // --verify: headless, as fast as possible, exit code says
  bool verbose = false;    // --verbose with --check: every problem on its own line
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The three usage lines, printed after an error.
std::string UsageLines();
// The usage lines with the options and the controls, as --help prints them.
std::string HelpText();
