/*
 * Turns the program's arguments into one CommandLine, which holds an action, file and folder
 * names, flags and per-run overrides, or an error message instead. ParseCommandLine walks the
 * arguments once. Up to "--", options are matched by exact text or by prefix; other arguments
 * become the data directory or the new-game folder. --help, --version and --data-reference return
 * at once and ignore everything after them. Once the loop ends, rules about which options may be
 * combined are checked, ending with CheckReplayOptions, and every refusal is built by Error.
 * UsageLines and HelpText give the texts the program prints.
 */
#include "app/command_line.h"

#include <charconv>
#include <string_view>

#include "config/data_set_root.h"
#include "config/player_settings.h"
#include "config/setting_bounds.h"
#include "runtime/input/actions.h"
#include "runtime/platform/user_folders.h"

namespace {

bool ParseSide(std::string_view text, int& side) {
  if (text.empty()) return false;
  // from_chars must use up the whole text, so "12a" and " 12" are refused; "-5", "0", anything
  // above kLargestScreenSide and values beyond int's range fail the checks after it.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc() && end == text.data() + text.size() && side > 0 &&
         side <= kLargestScreenSide;
}

// "WxH", for example "1024x640".
bool ParseWindowSize(std::string_view text, WindowOverride& window) {
  // Splits at the first x or X. "1024x640" gives 1024 and 640, "x640" fails on the empty width,
  // and "1024x640x2" fails because "640x2" is not all digits.
  const size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  return ParseSide(text.substr(0, x), window.width) && ParseSide(text.substr(x + 1), window.height);
}

// "--music-volume=N" and "--effects-volume=N", N from 0 to 100.
bool ParseVolume(std::string_view text, int& volume) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), volume);
  // "50" is accepted, while "101", "-1", "5%" and an empty text are refused. from_chars leaves
  // volume unchanged on empty text, and the empty check still rejects it.
  return !text.empty() && error == std::errc() && end == text.data() + text.size() && volume >= 0 &&
         volume <= 100;
}

// The message quotes what was typed, which may hold any byte: control characters are shown
// as \xNN so that the message stays one line of text.
CommandLine Error(const std::string& message) {
  CommandLine line;
  line.action = CommandLine::Action::kError;
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept as they are, so a UTF-8 file name stays readable; only bytes
    // below 0x20 and DEL are escaped.
    if (byte >= 0x20 && byte != 0x7F) {
      line.error += c;
      continue;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    // The high and low four bits each pick a hex digit, so a tab (0x09) becomes "\x09" and DEL
    // becomes "\x7f".
    line.error += {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
  }
  return line;
}

// Takes the line by value and returns it unchanged when the replay options fit together. The
// checks run in this order, so "--check --record a --replay b" reports the --check message, not
// the one about the pair.
CommandLine CheckReplayOptions(CommandLine line, bool modeGiven) {
  const bool replaying = !line.replayPath.empty();
  if (line.action == CommandLine::Action::kCheck && (replaying || !line.recordPath.empty()))
    return Error("--check takes no --record or --replay");
  if (replaying && !line.recordPath.empty())
    return Error("--record and --replay cannot be given together");
  // For example, "--replay r --verify" passes, while "--verify" alone is refused.
  if (line.verify && !replaying) return Error("--verify needs --replay FILE");
  if (replaying && modeGiven)
    return Error("--replay takes no --window or --fullscreen: the screen is the recorded one");
  return line;
}

// Every action orbix.conf can bind, by its key there, in lines of at most 80 characters.
std::string BindableActionLines() {
  constexpr size_t kWidth = 80;
  // Each line starts with one space and each word brings its own, so every line is indented by two
  // spaces; a comma follows every name but the last.
  std::string text, line = " ";
  for (int a = 0; a < kActionCount; ++a) {
    const std::string name(ActionName(static_cast<GameAction>(a)));
    const std::string word = " " + name + (a + 1 < kActionCount ? "," : "");
    // A word that would push the line past 80 characters starts a new line, and the unfinished
    // line is always added at the end.
    if (line.size() + word.size() > kWidth) {
      text += line + "\n";
      line = " ";
    }
    line += word;
  }
  return text + line + "\n";
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  bool optionsEnded = false;
  bool modeGiven = false;
  // --new-game followed by an option: the option is read as one, and the folder may still
  // come after "--" (a folder whose name starts with "-").
  bool newGameFolderDue = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-" is not an option, so it is taken as a folder like any plain argument.
    if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        optionsEnded = true;
      } else if (arg == "--help" || arg == "-h") {
        line.action = CommandLine::Action::kHelp;
        return line;
      } else if (arg == "--version") {
        line.action = CommandLine::Action::kVersion;
        return line;
      } else if (arg == "--record" || arg == "--replay") {
        std::string& path = arg == "--record" ? line.recordPath : line.replayPath;
        // The next argument is taken as the file name whatever it starts with, so "--record --dev"
        // records to a file named "--dev"; only an empty one is refused.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
          return Error(std::string(arg) + " needs a file name");
        if (!path.empty()) return Error(std::string(arg) + " may be given only once");
        path = argv[++i];
      } else if (arg == "--verify") {
        line.verify = true;
      } else if (arg == "--check") {
        // --check, --export-tiled, --import-tiled and --new-game only set the action and go on, so
        // the last of them on the line decides it.
        line.action = CommandLine::Action::kCheck;
      } else if (arg == "--verbose") {
        line.verbose = true;
      } else if (arg == "--watch") {
        line.watch = true;
      } else if (arg == "--dev") {
        line.dev = true;
      } else if (arg == "--export-tiled" || arg == "--import-tiled") {
        // Both of the next two arguments are taken as they are, even when they start with "-".
        if (i + 2 >= argc) return Error(std::string(arg) + " needs two files");
        line.action = arg == "--export-tiled" ? CommandLine::Action::kExportTiled
                                              : CommandLine::Action::kImportTiled;
        line.from = argv[++i];
        line.to = argv[++i];
      } else if (arg == "--data") {
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
          return Error("--data needs a data directory");
        if (!line.dataDirectory.empty()) return Error("only one data directory may be given");
        line.dataDirectory = argv[++i];
      } else if (arg == "--force") {
        line.force = true;
      } else if (arg == "--dry-run") {
        line.dryRun = true;
      } else if (arg == "--data-reference") {
        line.action = CommandLine::Action::kDataReference;
        return line;
      } else if (arg == "--new-game") {
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
          return Error("--new-game needs a folder");
        line.action = CommandLine::Action::kNewGame;
        // A next argument that looks like an option is left to be read as one; the folder must
        // then come later as a plain argument, or the check after the loop refuses the line.
        if (argv[i + 1][0] == '-' && argv[i + 1][1] != '\0') {
          newGameFolderDue = true;
        } else {
          line.newGameFolder = argv[++i];
        }
      } else if (arg == "--fullscreen" || arg == "--window" || arg.starts_with("--window=")) {
        if (modeGiven) return Error("--window and --fullscreen may be given only once");
        modeGiven = true;
        // windowMode 0 means full screen and 1 a window. A plain --window leaves the size as it
        // was; --window=WxH also sets it.
        if (arg == "--fullscreen") {
          line.window.windowMode = 0;
        } else {
          line.window.windowMode = 1;
          // substr(9) skips "--window=", so "--window=" with nothing after it fails on the empty
          // width.
          if (arg.starts_with("--window=") && !ParseWindowSize(arg.substr(9), line.window))
            return Error("--window=WxH needs a size such as 1280x800, not '" +
                         std::string(arg.substr(9)) + "'");
        }
      } else if (arg.starts_with("--music-volume=") || arg.starts_with("--effects-volume=")) {
        const size_t equals = arg.find('=');
        // The third character tells "--music-volume=" from "--effects-volume=". Repeats are not
        // refused, so the last value given wins.
        int& volume = arg[2] == 'm' ? line.musicVolume : line.effectsVolume;
        if (!ParseVolume(arg.substr(equals + 1), volume))
          return Error(std::string(arg.substr(0, equals)) + " needs a number from 0 to 100, not '" +
                       std::string(arg.substr(equals + 1)) + "'");
      } else {
        return Error("unknown option '" + std::string(arg) + "'");
      }
      continue;
    }
    if (newGameFolderDue) {
      newGameFolderDue = false;
      line.newGameFolder = arg;
      continue;
    }
    // A plain argument after --data, or a second plain argument, is refused. With --new-game, a
    // plain argument after its folder becomes the data directory and is refused below.
    if (!line.dataDirectory.empty()) return Error("only one data directory may be given");
    line.dataDirectory = arg;
  }
  // --new-game was followed only by options, or nothing came after "--", so no folder was given.
  if (newGameFolderDue) return Error("--new-game needs a folder");
  if (line.action == CommandLine::Action::kCheck && modeGiven)
    return Error("--check takes no --window or --fullscreen");
  if (line.verbose && line.action != CommandLine::Action::kCheck)
    return Error("--verbose goes with --check");
  const bool tiled = line.action == CommandLine::Action::kExportTiled ||
                     line.action == CommandLine::Action::kImportTiled;
  const bool replayFile = !line.recordPath.empty() || !line.replayPath.empty();
  // The new-game action refuses a screen mode, --watch, a replay file, --verify and any data
  // directory, including one given with --data.
  if (line.action == CommandLine::Action::kNewGame &&
      (modeGiven || line.watch || replayFile || line.verify || !line.dataDirectory.empty()))
    return Error("--new-game takes only its folder");
  // Tiled conversion keeps a data directory, given by --data or as a plain argument.
  if (tiled && (modeGiven || line.watch || replayFile))
    return Error(
        "--export-tiled and --import-tiled take only their two files and a data directory");
  if ((line.force || line.dryRun) && line.action != CommandLine::Action::kImportTiled)
    return Error("--force and --dry-run go with --import-tiled");
  // A level reloaded because someone saved it is input a replay cannot hold.
  if (line.watch && replayFile) return Error("--watch cannot be given with --record or --replay");
  // The replay rules come last, after the checks on each action.
  return CheckReplayOptions(line, modeGiven);
}

std::string UsageLines() {
  return "usage: orbix [--window[=WxH] | --fullscreen] [--music-volume=N] [--effects-volume=N]\n"
         "             [--watch | --record FILE] [--dev] [DATADIR]\n"
         "       orbix --replay FILE [--verify] [DATADIR]\n"
         "       orbix --check [--verbose] [DATADIR]\n"
         "       orbix --export-tiled WORLD.dll MAP.tmx [--data DIR]\n"
         "       orbix --import-tiled MAP WORLD.dll [--data DIR] [--force] [--dry-run]\n"
         "       orbix --new-game DIR | --data-reference\n"
         "       orbix --help | --version\n";
}

// The folder and file names and the list of actions come from DataFolderInWords,
// SettingsFileInWords, RootSettingsFileShown and BindableActionLines, so the text always matches
// what those functions give.
std::string HelpText() {
  return UsageLines() +
         "\n"
         "Plays orBix on the data directory DATADIR (default: the current directory when it\n"
         "holds a data set, otherwise the installed game, copied to " +
         DataFolderInWords("orbix") +
         ").\n"
         "The player's settings are read from " +
         SettingsFileInWords(kPlayerSettingsFolder, kPlayerSettingsFile) +
         "; the options below win over them for one run.\n"
         "\n"
         "  --window[=WxH]  play in a window (of W x H pixels) for this run\n"
         "  --fullscreen    play in full screen at the desktop's size for this run\n"
         "  --music-volume=N, --effects-volume=N\n"
         "                  music or sound effects at N percent (0 to 100) for this run\n"
         "  --record FILE   play as usual and write the game's replay to FILE as it goes\n"
         "  --replay FILE   play the replay back on screen (Escape ends it)\n"
         "  --verify        with --replay: check it headless, as fast as possible; exit code\n"
         "                  0 identical, 1 diverged (at which pass, in which fields), 2 no\n"
         "                  usable replay for this data set\n"
         "  --check         report what the engine would skip in the data set; exit code 0\n"
         "                  when nothing is wrong, 1 when something is, 2 for no data set\n"
         "  --verbose       with --check: every problem on its own line, also where many\n"
         "                  records share one\n"
         "  --watch         load the level being played again when its file changes\n"
         "  --dev           show the maker's panel of the data set's problems (F5 hides it),\n"
         "                  as a data set with a DEV folder always does\n"
         "  --export-tiled WORLD.dll MAP.tmx\n"
         "                  write the world file as a Tiled map\n"
         "  --import-tiled MAP.tmx|MAP.json WORLD.dll\n"
         "                  write a Tiled map as a world file, keeping the old one as .bak;\n"
         "                  exit code 0 when all of it was taken over, 1 when something was\n"
         "                  left out, 2 for nothing written\n"
         "  --data DIR      with the two above: the data set (default: the nearest folder\n"
         "                  above the world file that holds " +
         RootSettingsFileShown() +
         ")\n"
         "  --force         import even a map that would empty the world or one of its layers\n"
         "  --dry-run       tell what the import would change, per layer; write nothing\n"
         "  --new-game DIR  make a small, complete game to start from in DIR (a new or\n"
         "                  empty folder), with a README of its files and Tiled maps\n"
         "  --data-reference\n"
         "                  print the reference of every file and key of a data set\n"
         "                  (Markdown, as docs/data-reference.md)\n"
         "  --help          this text\n"
         "  --version       the version of orbix and of the libraries it runs on\n"
         "\n"
         "Controls (the defaults; bind your own in orbix.conf)\n"
         "  Space (released), START on a pad     title: start sector 1\n"
         "  cursor keys, W A S D, pad, mouse     steer the ship\n"
         "  Space, left mouse button, pad 2      fire\n"
         "  TITLE, WARP, QUIT (click)            title, sector 2, end\n"
         "  Pause, P, START on a pad in a level  hold or resume the world\n"
         "  BACK on a pad                        back to the title\n"
         "  G                                    smooth scaling on or off\n"
         "  F1                                   show or hide the controls\n"
         "  Scroll Lock                          keep the pointer in the window, or let it go\n"
         "  Tab, Y on a pad                      settings (remembered)\n"
         "  F9                                   world editor (and back)\n"
         "  Alt+Enter                            window or full screen (remembered)\n"
         "  M                                    mute or unmute sound and music (remembered)\n"
         "  Escape                               end the program\n"
         "\n"
         "Actions orbix.conf binds (action = keys, pad buttons and mouse buttons, such as\n"
         "fire = Space, Mouse Left, Pad 2):\n" +
         BindableActionLines();
}
