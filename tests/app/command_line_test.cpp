/*
 * Tests ParseCommandLine through a helper that supplies the program name as the first argument,
 * then checks each argument list against the action, data directory, window mode and size,
 * volumes, Tiled files and replay paths it should give. A bad line must give Action::kError with
 * an error that names the fault on one line. HelpText is checked to start with the usage lines and
 * to name every option and key a player needs.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The vector is taken by value, so putting "orbix" in front as argv[0] leaves the caller's list
// alone; the count includes it, so Parse({"-h"}) passes an argc of 2.
CommandLine Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "orbix");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

using Action = CommandLine::Action;

// A windowMode of -1 means neither --window nor --fullscreen was given, and an empty data
// directory means none was named.
TEST(CommandLineTest, WithoutArgumentsTheProgramRunsAsAlways) {
  CommandLine line = Parse({});
  EXPECT_EQ(line.action, Action::kRun);
  EXPECT_EQ(line.dataDirectory, "");
  EXPECT_EQ(line.window.windowMode, -1);
}

TEST(CommandLineTest, ValidCommandLines) {
  struct Case {
    std::vector<const char*> args;
    Action action;
    std::string directory;
    int windowMode, width, height;
  };
  // Each case lists the expected action, directory, windowMode (1 for --window, 0 for
  // --fullscreen, -1 for neither) and size, which stays 0x0 without "=WxH". The size's separator
  // is taken in either case ("800X500"), an argument after "--" is a directory even when it looks
  // like an option, and --help wins over an unknown option given after it.
  const Case cases[] = {
      {{"games/orbix"}, Action::kRun, "games/orbix", -1, 0, 0},
      {{"--window"}, Action::kRun, "", 1, 0, 0},
      {{"--window=1024x640", "data"}, Action::kRun, "data", 1, 1024, 640},
      {{"data", "--window=800X500"}, Action::kRun, "data", 1, 800, 500},
      {{"--fullscreen", "data"}, Action::kRun, "data", 0, 0, 0},
      {{"--check"}, Action::kCheck, "", -1, 0, 0},
      {{"--check", "demo"}, Action::kCheck, "demo", -1, 0, 0},
      {{"--", "--window"}, Action::kRun, "--window", -1, 0, 0},
      {{"--help", "--bogus"}, Action::kHelp, "", -1, 0, 0},
      {{"-h"}, Action::kHelp, "", -1, 0, 0},
      {{"--version"}, Action::kVersion, "", -1, 0, 0},
  };
  for (const Case& c : cases) {
    CommandLine line = Parse(c.args);
    // The first argument labels a failing case; several cases share it, so the other expectations
    // tell them apart.
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(line.action, c.action) << line.error;
    EXPECT_EQ(line.dataDirectory, c.directory);
    EXPECT_EQ(line.window.windowMode, c.windowMode);
    EXPECT_EQ(line.window.width, c.width);
    EXPECT_EQ(line.window.height, c.height);
  }
}

// --verbose is only accepted with --check, and stays false when not given.
TEST(CommandLineTest, VerboseCheck) {
  CommandLine line = Parse({"--verbose", "--check", "demo"});
  EXPECT_EQ(line.action, Action::kCheck) << line.error;
  EXPECT_TRUE(line.verbose);
  EXPECT_EQ(line.dataDirectory, "demo");
  EXPECT_FALSE(Parse({"--check"}).verbose);
}

// 0 and 100 are the ends of the accepted range, and -1 stands for a volume not given on the
// command line.
TEST(CommandLineTest, VolumesForOneRun) {
  CommandLine line = Parse({"--music-volume=0", "--effects-volume=100", "data"});
  EXPECT_EQ(line.action, Action::kRun) << line.error;
  EXPECT_EQ(line.musicVolume, 0);
  EXPECT_EQ(line.effectsVolume, 100);
  EXPECT_EQ(Parse({}).musicVolume, -1);
}

TEST(CommandLineTest, BadArgumentsGiveOneLineNamingThem) {
  struct Case {
    std::vector<const char*> args;
    const char* named;
  };
  // Each entry gives a part of the error that must appear: a bad value is quoted as given, e.g.
  // "--window=0x600" names '0x600' for its zero width, and "99999x600" and "101" lie past the
  // allowed ranges.
  const Case cases[] = {
      {{"--bogus"}, "'--bogus'"},
      {{"-w"}, "'-w'"},
      {{"--window=big"}, "'big'"},
      {{"--window=800x"}, "'800x'"},
      {{"--window=0x600"}, "'0x600'"},
      {{"--window=-800x600"}, "'-800x600'"},
      {{"--window=800x600x2"}, "'800x600x2'"},
      {{"--window=99999x600"}, "'99999x600'"},
      {{"--music-volume=101"}, "'101'"},
      {{"--effects-volume="}, "--effects-volume needs a number from 0 to 100, not ''"},
      {{"--music-volume=5x"}, "'5x'"},
      {{"--window", "--fullscreen"}, "only once"},
      {{"one", "two"}, "only one data directory"},
      {{"--check", "--fullscreen"}, "--check takes no"},
      {{"--export-tiled", "LEVEL1.dll"}, "--export-tiled needs two files"},
      {{"--import-tiled"}, "--import-tiled needs two files"},
      {{"--import-tiled", "a.tmx", "b.dll", "--watch"}, "take only their two files"},
      {{"--window", "--export-tiled", "a.dll", "b.tmx"}, "take only their two files"},
      {{"--export-tiled", "a.dll", "b.tmx", "--data", "demo", "other"}, "only one data directory"},
      {{"--export-tiled", "a.dll", "b.tmx", "--data"}, "--data needs a data directory"},
      {{"--export-tiled", "a.dll", "b.tmx", "--force"}, "go with --import-tiled"},
      {{"--dry-run"}, "go with --import-tiled"},
      {{"--record"}, "--record needs a file name"},
      {{"--replay", ""}, "--replay needs a file name"},
      {{"--record", "a", "--record", "b"}, "only once"},
      {{"--record", "a", "--replay", "b"}, "cannot be given together"},
      {{"--verify"}, "--verify needs --replay"},
      {{"--record", "a", "--verify"}, "--verify needs --replay"},
      {{"--replay", "a", "--window=800x600"}, "the screen is the recorded one"},
      {{"--check", "--replay", "a"}, "--check takes no --record"},
      {{"--verbose", "demo"}, "--verbose goes with --check"},
      {{"--watch", "--record", "a"}, "--watch cannot be given with --record"},
      {{"--replay", "a", "--import-tiled", "m.tmx", "w.dll"}, "take only their two files"},
      {{"--new-game"}, "--new-game needs a folder"},
      {{"--new-game", ""}, "--new-game needs a folder"},
      {{"--new-game", "mine", "demo"}, "--new-game takes only its folder"},
      {{"--new-game", "mine", "--watch"}, "--new-game takes only its folder"},
  };
  // Every bad line must give kError, contain the named part, and hold no newline, so the whole
  // error fits on one line.
  for (const Case& c : cases) {
    CommandLine line = Parse(c.args);
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(line.action, Action::kError);
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
    EXPECT_EQ(line.error.find('\n'), std::string::npos);
  }
}

// The two files after --export-tiled are taken as they stand, even "--map.tmx"; --data, --force
// and --dry-run may come before or after them, and a lone argument after the two files is the data
// directory.
TEST(CommandLineTest, TiledFilesAndWatch) {
  CommandLine line = Parse({"--export-tiled", "LEVELS/LEVEL1.dll", "--map.tmx"});
  EXPECT_EQ(line.action, Action::kExportTiled);
  EXPECT_EQ(line.from, "LEVELS/LEVEL1.dll");
  EXPECT_EQ(line.to, "--map.tmx");  // the two files are taken as they come
  line = Parse({"--import-tiled", "map.json", "LEVELS/LEVEL1.dll"});
  EXPECT_EQ(line.action, Action::kImportTiled);
  EXPECT_EQ(line.from, "map.json");
  EXPECT_EQ(line.to, "LEVELS/LEVEL1.dll");
  EXPECT_FALSE(line.force || line.dryRun);
  line = Parse({"--dry-run", "--import-tiled", "m.tmx", "w.dll", "--data", "demo", "--force"});
  EXPECT_EQ(line.action, Action::kImportTiled);
  EXPECT_EQ(line.dataDirectory, "demo");
  EXPECT_TRUE(line.force && line.dryRun);
  EXPECT_EQ(Parse({"--export-tiled", "a.dll", "b.tmx", "demo"}).dataDirectory, "demo");
  line = Parse({"--watch", "--window", "demo"});
  EXPECT_EQ(line.action, Action::kRun);
  EXPECT_TRUE(line.watch);
  EXPECT_EQ(line.dataDirectory, "demo");
}

// An option after --new-game is read as an option, never made into a folder of its name; a
// folder whose name starts with "-" comes after "--".
TEST(CommandLineTest, NewGameTakesTheFollowingFolderAndAnOptionAsAnOption) {
  // --new-game fills newGameFolder and leaves the data directory empty.
  CommandLine line = Parse({"--new-game", "mine"});
  EXPECT_EQ(line.action, Action::kNewGame) << line.error;
  EXPECT_EQ(line.newGameFolder, "mine");
  EXPECT_EQ(line.dataDirectory, "");
  EXPECT_EQ(Parse({"--new-game", "--help"}).action, Action::kHelp);
  EXPECT_EQ(Parse({"--new-game", "--version"}).action, Action::kVersion);
  line = Parse({"--new-game", "--odd-name"});
  EXPECT_EQ(line.action, Action::kError);
  EXPECT_NE(line.error.find("unknown option '--odd-name'"), std::string::npos) << line.error;
  // "--" lets the folder's name start with a dash; with nothing after it the error is the one for
  // a missing folder.
  line = Parse({"--new-game", "--", "--odd-name"});
  EXPECT_EQ(line.action, Action::kNewGame) << line.error;
  EXPECT_EQ(line.newGameFolder, "--odd-name");
  EXPECT_EQ(Parse({"--new-game", "--"}).error, Parse({"--new-game"}).error);
}

TEST(CommandLineTest, HelpShowsUsageAndControls) {
  const std::string help = HelpText();
  // rfind with a start of 0 returns 0 only when the help begins with the usage lines.
  EXPECT_EQ(help.rfind(UsageLines(), 0), 0u);
  for (const char* part :
       {"--window[=WxH]", "--fullscreen", "--check", "--version", "Alt+Enter", "Escape", "F9",
        "--record FILE", "--replay FILE", "--verify", "--new-game DIR"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// The replay's file name is taken whole, even when it looks like an option or a data
// directory would.
TEST(CommandLineTest, ReplayOptionsTakeTheFollowingFileName) {
  // --record takes the next argument as its file, and the arguments after it are still read as
  // usual.
  CommandLine record = Parse({"--record", "game.orbixreplay", "--window", "data"});
  EXPECT_EQ(record.action, Action::kRun);
  EXPECT_EQ(record.recordPath, "game.orbixreplay");
  EXPECT_EQ(record.dataDirectory, "data");
  EXPECT_EQ(record.window.windowMode, 1);

  // --replay takes "--odd-name" as its file, not as an unknown option, so the --verify after it
  // still counts.
  CommandLine verify = Parse({"data", "--replay", "--odd-name", "--verify"});
  EXPECT_EQ(verify.action, Action::kRun);
  EXPECT_EQ(verify.replayPath, "--odd-name");
  EXPECT_TRUE(verify.verify);
  EXPECT_EQ(verify.dataDirectory, "data");
}

}  // namespace
