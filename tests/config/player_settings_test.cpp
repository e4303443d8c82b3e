/*
 * Tests the player's own settings file at two levels. ParsePlayerSettings and SetSettingInText
 * work on text alone, while LoadPlayerSettings, RecordPlayerSetting(s) and PlayerSettingsPath find
 * the file through environment variables. Parsing gives some fields as optional values that stay
 * empty when their key is absent, plus a list of problems with line numbers; a bad line is skipped
 * without losing the good ones. Writing edits the existing text, changing a matching line or
 * appending one, so comments and unknown keys survive. The file tests point kSettingsHomeVariable
 * at a scratch directory and restore it afterwards, because the environment is shared by the whole
 * process.
 */
#include "config/player_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "runtime/base/scratch_directory.h"
#include "support/test_system.h"

namespace {

namespace fs = std::filesystem;

// The text mixes blank lines, comments starting with # or ;, blanks around keys and values, a CR
// LF ending and values in mixed case ("yes", "ON", "Keep"). It also repeats music_volume without a
// final newline, so the later value, 40, is the one kept.
TEST(PlayerSettingsTest, EveryKeyIsReadAndCommentsAndBlankLinesAreSkipped) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings s = ParsePlayerSettings(
      "# my settings\n"
      "\n"
      "fullscreen = yes\r\n"
      "  window_width=1024\n"
      "window_height = 640  \n"
      "  ; old style comment\n"
      "music_volume = 30\n"
      "effects_volume = 0\n"
      "mute = ON\n"
      "grab_pointer = false\n"
      "pause_on_focus_loss = 1\n"
      "aspect = Keep\n"
      "window_left = -1200\n"  // on a display left of the primary one
      "window_top = 35\n"
      "music_volume = 40",  // the last one wins, even without a final newline
      problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.fullscreen, true);
  EXPECT_EQ(s.windowWidth, 1024);
  EXPECT_EQ(s.windowHeight, 640);
  EXPECT_EQ(s.musicVolume, 40);
  EXPECT_EQ(s.effectsVolume, 0);
  EXPECT_TRUE(s.mute);
  EXPECT_EQ(s.grabPointer, false);
  EXPECT_EQ(s.pauseOnFocusLoss, true);
  EXPECT_TRUE(s.keepAspect);
  EXPECT_EQ(s.windowLeft, -1200);
  EXPECT_EQ(s.windowTop, 35);
  EXPECT_FALSE(ParsePlayerSettings("", problems).windowLeft.has_value()) << "no place: centred";
}

// A binding is a comma list of keys, pad buttons and mouse buttons. An empty list unbinds the
// action, the last line wins, and actions with no line keep their defaults.
TEST(PlayerSettingsTest, ControlsAreTheDefaultsUntilALineBindsAnAction) {
  std::vector<SettingsProblem> problems;
  const PlayerSettings s = ParsePlayerSettings("fire = F, Pad 3, Mouse Right\n"
                                               "steer_left = J\n"
                                               "title =\n"
                                               "pause = Pause\n"
                                               "pause = Pad 4\n"
                                               "autofire = true\n",
                                               problems);
  EXPECT_TRUE(problems.empty());
  const Controls defaults = DefaultControls();
  auto bound = [&](GameAction a) {
    // Bindings are indexed by the action's integer value, and InputListText renders them back in
    // the same comma form used to write them.
    return InputListText(s.controls.bindings[static_cast<int>(a)]);
  };
  EXPECT_EQ(bound(GameAction::kFire), "F, Pad 3, Mouse Right");
  EXPECT_EQ(bound(GameAction::kSteerLeft), "J");
  EXPECT_EQ(bound(GameAction::kTitle), "") << "an empty list unbinds";
  EXPECT_EQ(bound(GameAction::kPause), "Pad 4") << "the last line wins";
  EXPECT_EQ(s.controls.bindings[static_cast<int>(GameAction::kSteerRight)],
            defaults.bindings[static_cast<int>(GameAction::kSteerRight)]);
  EXPECT_TRUE(s.controls.autofire);
  EXPECT_FALSE(ParsePlayerSettings("", problems).controls.autofire) << "autofire is off by default";
}

// Key names are case-sensitive ("Fullscreen" is unknown). The limits are 0 to 100 for volumes, 1
// to 16384 for window sizes and -65536 to 65536 for window positions.
TEST(PlayerSettingsTest, EachBadLineIsReportedWithItsNumberAndTheRestIsUsed) {
  struct Case {
    const char* line;
    const char* said;
  };
  const Case cases[] = {
      {"volume = 3", "unknown setting 'volume'"},
      {"Fullscreen = true", "unknown setting 'Fullscreen'"},
      {"fullscreen = maybe", "'fullscreen' needs true or false, not 'maybe'"},
      {"music_volume = 101", "'music_volume' needs a whole number from 0 to 100, not '101'"},
      {"effects_volume = -1", "from 0 to 100, not '-1'"},
      {"effects_volume = 5 0", "not '5 0'"},
      {"window_width = 0", "from 1 to 16384, not '0'"},
      {"window_height =", "not ''"},
      {"mute", "expected 'key = value', not 'mute'"},
      {"fire = Space, Spacebar", "'fire' names no key, pad button or mouse button 'Spacebar'"},
      {"pause = Pad 0", "'pause' names no key, pad button or mouse button 'Pad 0'"},
      {"autofire = often", "'autofire' needs true or false, not 'often'"},
      {"aspect = 16:10", "'aspect' needs keep or stretch, not '16:10'"},
      {"window_left = 70000", "'window_left' needs a whole number from -65536 to 65536"},
      {"window_top = 20px", "not '20px'"},
  };
  for (const Case& c : cases) {
    std::vector<SettingsProblem> problems;
    const PlayerSettings s = ParsePlayerSettings(
        std::string("# top\nmusic_volume = 7\n") + c.line + "\nmute = true\n", problems);
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_EQ(problems[0].line, 3) << c.line;
    EXPECT_NE(problems[0].message.find(c.said), std::string::npos) << problems[0].message;
    EXPECT_EQ(s.musicVolume, 7) << c.line;
    EXPECT_TRUE(s.mute) << c.line;
    // A rejected value leaves its field as if the key were absent: width 0, and fullscreen and the
    // window position without a value.
    EXPECT_EQ(s.windowWidth, 0) << c.line;
    EXPECT_FALSE(s.fullscreen.has_value()) << c.line;
    EXPECT_FALSE(s.windowLeft.has_value() || s.windowTop.has_value()) << c.line;
  }
}

// Only the last line with the exact key is rewritten, since that is the one the parser keeps: of
// two "mute = false" lines only the second changes. Commented-out lines and keys such as "muted"
// are left alone. A rewritten line takes the form "key = value", and trailing blanks are dropped.
TEST(PlayerSettingsTest, SettingAValueKeepsEveryOtherLine) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"", "mute = true\n"},
      {"# mine\nzoom = 3\n", "# mine\nzoom = 3\nmute = true\n"},
      {"# mine\nzoom = 3", "# mine\nzoom = 3\nmute = true\n"},
      {"mute=false   \n# after\n", "mute = true\n# after\n"},
      {"mute = false\r\nmusic_volume = 5\r\n", "mute = true\r\nmusic_volume = 5\r\n"},
      {"mute = false\nmute = false\n", "mute = false\nmute = true\n"},
      {"# mute = false\n", "# mute = false\nmute = true\n"},
      {"muted = false\n", "muted = false\nmute = true\n"},
      // a new line ends as the file's lines do; a byte-order mark stays in front
      {"# mine\r\nzoom = 3\r\n", "# mine\r\nzoom = 3\r\nmute = true\r\n"},
      {"# mine\r\nzoom = 3", "# mine\r\nzoom = 3\r\nmute = true\r\n"},
      {"\xEF\xBB\xBFmute = false\n", "\xEF\xBB\xBFmute = true\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetSettingInText(c.before, "mute", "true"), c.after) << c.before;
}

class PlayerSettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // getenv gives null when the variable is unset, so an empty string is saved instead.
    const char* saved = std::getenv(kSettingsHomeVariable);
    saved_ = saved ? saved : "";
    SetVariable(kSettingsHomeVariable, config_.Path().c_str());
  }
  void TearDown() override { SetVariable(kSettingsHomeVariable, saved_.c_str()); }
  ScratchDirectory config_;
  std::string saved_;
};

// The problem line has the form path:line: message, with the path spelled as the system spells it.
TEST_F(PlayerSettingsFileTest, ProblemsNameTheFileAndLine) {
  config_.Put("orbix/orbix.conf", "music_volume = 20\nbogus = 1\n");
  std::ostringstream report;
  EXPECT_EQ(LoadPlayerSettings(report).musicVolume, 20);
  EXPECT_EQ(report.str(),
            SystemSpelling(config_.Path() + "orbix/orbix.conf") + ":2: unknown setting 'bogus'\n");
}

// The first recording creates the folder and file; the second changes only the fullscreen line and
// keeps the comment and the unknown future_key.
TEST_F(PlayerSettingsFileTest, RecordingMakesTheFileAndThenChangesOnlyItsLine) {
  RecordPlayerSetting("fullscreen", "true");
  EXPECT_EQ(config_.Take("orbix/orbix.conf"), "fullscreen = true\n");
  config_.Put("orbix/orbix.conf", "# keep me\nfullscreen = true\nfuture_key = x\n");
  RecordPlayerSetting("fullscreen", "false");
  EXPECT_EQ(config_.Take("orbix/orbix.conf"), "# keep me\nfullscreen = false\nfuture_key = x\n");
  EXPECT_EQ(config_.EntryCount(), 1u);
  EXPECT_EQ(PlayerSettingsPath(), std::filesystem::path(config_.Path()) / "orbix" / "orbix.conf");
}

// The window's place and size go in one writing, each on its own line where it was.
TEST_F(PlayerSettingsFileTest, SeveralSettingsAreRecordedTogether) {
  config_.Put("orbix/orbix.conf", "# mine\nwindow_width = 1280\nmute = true\n");
  // window_width exists and is changed where it stands; window_left and window_top do not, so they
  // are appended in the order given.
  RecordPlayerSettings({{"window_left", "301"}, {"window_top", "220"}, {"window_width", "800"}});
  EXPECT_EQ(config_.Take("orbix/orbix.conf"),
            "# mine\nwindow_width = 800\nmute = true\nwindow_left = 301\nwindow_top = 220\n");
  EXPECT_EQ(
      std::distance(fs::directory_iterator(config_.Path() + "orbix"), fs::directory_iterator()), 1)
      << "no temporary file is left beside it";
  std::ostringstream report;
  const PlayerSettings read = LoadPlayerSettings(report);
  EXPECT_EQ(report.str(), "");
  EXPECT_EQ(read.windowLeft, 301);
  EXPECT_EQ(read.windowTop, 220);
  EXPECT_EQ(read.windowWidth, 800);
}

// The three leading bytes are the byte-order mark; if they were kept as part of the key,
// music_volume would be reported as unknown.
TEST_F(PlayerSettingsFileTest, AByteOrderMarkIsNoPartOfTheFirstKey) {
  config_.Put("orbix/orbix.conf", "\xEF\xBB\xBFmusic_volume = 20\r\nmute = true\r\n");
  std::ostringstream report;
  const PlayerSettings settings = LoadPlayerSettings(report);
  EXPECT_EQ(settings.musicVolume, 20);
  EXPECT_TRUE(settings.mute);
  EXPECT_EQ(report.str(), "");
}

// Whatever stands where the settings file should be, the start goes on with the defaults
// after one line saying why; nothing blocks, runs away or throws.
TEST_F(PlayerSettingsFileTest, AFileThatIsNoSettingsFileGivesTheDefaults) {
  // Each case puts something other than a small regular file at the settings path: a folder, a
  // fifo, a link to /dev/zero, or a file enlarged to 200,000,000 bytes. The enlarged file still
  // begins with "mute = true", so mute staying false shows it was not read.
  const std::string file = config_.Path() + "orbix/orbix.conf";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"folder", [&] { config_.MakeDirectory("orbix/orbix.conf"); }, "it is a folder"},
      {"fifo", [&] { MakeFifo(file.c_str()); }, "it is not a regular file"},
      {"/dev/zero", [&] { MakeLink("/dev/zero", file); }, "it is not a regular file"},
      {"200 MB",
       [&] {
         config_.Put("orbix/orbix.conf", "mute = true\n");
         fs::resize_file(file, 200'000'000);
       },
       "it is larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    // The previous case's folder, fifo, link or file is removed and the orbix folder is made
    // again, so each case starts from an empty place.
    fs::remove_all(file);
    fs::create_directories(config_.Path() + "orbix");
    c.make();
    std::ostringstream report;
    const PlayerSettings settings = LoadPlayerSettings(report);
    EXPECT_FALSE(settings.mute) << c.what;
    EXPECT_EQ(report.str(), "orbix: not reading " + file + ": " + c.reason +
                                "; playing with the default settings\n")
        << c.what;
    // Nor is such a file replaced by a file of one line.
    testing::internal::CaptureStderr();
    RecordPlayerSetting("mute", "true");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "orbix: cannot record mute in " + file + ": " + c.reason + "\n") << c.what;
    // symlink_status keeps the link from being followed. A regular file under 100 bytes would mean
    // the odd entry was replaced by a fresh one-line file.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(file)) && fs::file_size(file) < 100)
        << c.what;
  }
}

// A file of garbage is one mistake, not a screenful per line.
TEST_F(PlayerSettingsFileTest, ManyBadLinesAreCountedNotListed) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "garbage\n";
  config_.Put("orbix/orbix.conf", text + "mute = true\n");
  std::ostringstream report;
  EXPECT_TRUE(LoadPlayerSettings(report).mute);
  const std::string said = report.str();
  // 5000 bad lines give 21 report lines: 20 problems listed and one summary for the other 4980
  // (5000 - 20). The good line after them is still applied.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 21) << said.substr(0, 300);
  EXPECT_NE(said.find(": 4980 more lines skipped"), std::string::npos)
      << said.substr(said.size() - 200);
}

// Dotfile managers keep the file as a link into their repository: the linked file is
// changed, the link stays, the file keeps its permissions and its line ends, and a link
// planted where a fixed temporary name would be is never written through.
TEST_F(PlayerSettingsFileTest, RecordingWritesThroughTheLinkIntoThePlayersFile) {
  // The real file uses CR LF endings and mode 0600. The appended fullscreen line must end in CR LF
  // too, and the mode must survive the rewrite.
  config_.Put("dotfiles/orbix.conf", "# mine\r\nmute = false\r\n");
  const std::string real = config_.Path() + "dotfiles/orbix.conf";
  SetFileMode(real.c_str(), 0600);
  fs::create_directories(config_.Path() + "orbix");
  const std::string file = config_.Path() + "orbix/orbix.conf";
  ASSERT_TRUE(MakeLink("../dotfiles/orbix.conf", file));
  config_.Put("victim", "not yours");
  // A link at the settings path plus ".tmp" points at another file. The victim's unchanged
  // contents show the writer did not write through that fixed temporary name.
  ASSERT_TRUE(MakeLink(config_.Path() + "victim", file + ".tmp"));

  RecordPlayerSetting("mute", "true");
  RecordPlayerSetting("fullscreen", "true");
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(config_.Take("dotfiles/orbix.conf"), "# mine\r\nmute = true\r\nfullscreen = true\r\n");
  EXPECT_EQ(FileMode(real), 0600u);
  EXPECT_EQ(config_.Take("victim"), "not yours");
  // The dotfiles folder holds only the real file afterwards, so no temporary file is left beside
  // it.
  EXPECT_EQ(
      std::distance(fs::directory_iterator(config_.Path() + "dotfiles"), fs::directory_iterator()),
      1);
}

TEST_F(PlayerSettingsFileTest, WithoutXdgConfigHomeTheFileIsUnderHome) {
  // With the variable unset the path falls back to HOME/.config. A relative value is also ignored
  // and gives the same path.
  UnsetVariable("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const std::string saved = home ? home : "";
  SetVariable("HOME", "/home/player");
  EXPECT_EQ(PlayerSettingsPath(), std::filesystem::path("/home/player/.config/orbix/orbix.conf"));
  SetVariable("XDG_CONFIG_HOME", "relative");
  EXPECT_EQ(PlayerSettingsPath(), std::filesystem::path("/home/player/.config/orbix/orbix.conf"));
  // HOME is put back because later tests in the process read it.
  SetVariable("HOME", saved.c_str());
}

}  // namespace
