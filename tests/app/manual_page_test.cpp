// The manual page is written by hand beside --help: it must name everything --help names.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/manual_settings.h"
#include "config/player_setting_keys.h"
#include "engine/settings_menu.h"
#include "runtime/input/actions.h"

namespace {

// Roff as a reader sees it: escaped dashes and font changes taken out.
std::string Readable(std::string page) {
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
  page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  page = std::regex_replace(page, std::regex(R"(\\ )"), " ");
  return page;
}

std::string ManualText() {
  std::ifstream in(std::string(ORBIX_DEMO_DIR) + "../packaging/orbix.6.in");
  return Readable(
      std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The text of the section that starts with ".SH name", up to the next one.
std::string Section(const std::string& page, const std::string& name) {
  const size_t start = page.find(".SH " + name);
  if (start == std::string::npos) return {};
  return page.substr(start, page.find(".SH ", start + 1) - start);
}

bool HasWord(const std::string& text, const std::string& word) {
  std::string escaped;
  for (char c : word) {
    if (std::string("+.()[]").find(c) != std::string::npos) escaped += '\\';
    escaped += c;
  }
  return std::regex_search(text, std::regex("(^|[^A-Za-z0-9-])" + escaped + "($|[^A-Za-z0-9-])"));
}

std::set<std::string> Matches(const std::string& text, const std::regex& pattern, int group = 0) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it)
    found.insert((*it)[group].str());
  return found;
}

TEST(ManualPage, NamesEveryOptionOfTheHelpInItsOptionsAndSynopsis) {
  const std::string page = ManualText();
  ASSERT_FALSE(page.empty());
  const std::set<std::string> options = Matches(HelpText(), std::regex("--[a-z][a-z-]*"));
  ASSERT_GT(options.size(), 5u);
  for (const std::string& option : options) {
    EXPECT_TRUE(HasWord(Section(page, "OPTIONS"), option)) << option;
    EXPECT_TRUE(HasWord(Section(page, "SYNOPSIS"), option)) << option;
  }
}

// The controls are the left column of the help's "Controls" lines; their key names (the
// words with a capital) are what a player looks up.
TEST(ManualPage, NamesEveryKeyOfTheHelpsControls) {
  const std::string keys = Section(ManualText(), "KEYS");
  const std::string help = HelpText();
  const std::string controls = help.substr(help.find("Controls"));
  std::istringstream lines(controls);
  std::string line;
  std::getline(lines, line);
  int named = 0;
  while (std::getline(lines, line) && !line.empty()) {
    const std::string left = line.substr(0, line.find("   ", 2));
    for (const std::string& key : Matches(left, std::regex("[A-Z][A-Za-z0-9+]*( Lock)?"))) {
      EXPECT_TRUE(HasWord(keys, key)) << key << " (from: " << line << ")";
      ++named;
    }
  }
  EXPECT_GT(named, 5);
}

// The help names every action orbix.conf binds, as the manual's own list does.
TEST(ManualPage, TheHelpNamesEveryBindableAction) {
  const std::string help = HelpText();
  for (int a = 0; a < kActionCount; ++a) {
    const std::string name(ActionName(static_cast<GameAction>(a)));
    EXPECT_TRUE(HasWord(help, name)) << name << " in --help";
  }
}

// The page's lists of the settings file's keys, the actions, what writes the file and the
// rows of the settings over the game are the program's: a key, an action, a row or a writer
// added to the tables changes them. On a difference, the page as it should be is written
// beside the test, to be copied over the shipped one.
TEST(ManualPage, ItsListsAreTheProgramsOwn) {
  const std::string path = std::string(ORBIX_DEMO_DIR) + "../packaging/orbix.6.in";
  std::ifstream in(path, std::ios::binary);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string expected = page;
  for (const ManualPart& part : ManualParts()) {
    const std::string opening = ManualPartBegin(part) + "\n";
    const size_t begin = expected.find(opening);
    const size_t end = expected.find(ManualPartEnd(part) + "\n");
    ASSERT_NE(begin, std::string::npos) << "no opening mark for " << part.name << " in " << path;
    ASSERT_NE(end, std::string::npos) << "no closing mark for " << part.name << " in " << path;
    ASSERT_LT(begin, end);
    expected.replace(begin + opening.size(), end - begin - opening.size(), part.text());
  }
  if (page != expected) std::ofstream("orbix.6.in.expected", std::ios::binary) << expected;
  EXPECT_TRUE(page == expected) << "packaging/orbix.6.in differs from the program's tables: copy "
                                   "orbix.6.in.expected, written in the test's folder, over it";
}

// Within those lists, as a reader sees them: every key, action, row and writer.
TEST(ManualPage, ItsListsNameEveryKeyActionRowAndWriter) {
  std::string made;
  for (const ManualPart& part : ManualParts()) made += part.text();
  const std::string read = Readable(made);
  for (const PlayerSettingKey& key : PlayerSettingKeys()) EXPECT_TRUE(HasWord(read, key.key));
  for (int a = 0; a < kActionCount; ++a)
    EXPECT_TRUE(HasWord(read, std::string(ActionName(static_cast<GameAction>(a)))));
  for (const SettingRow& row : SettingRows()) {
    EXPECT_TRUE(HasWord(read, std::string(row.key))) << row.key;
    EXPECT_TRUE(HasWord(read, std::string(row.label))) << row.label;
  }
  for (const char* who : {"Alt+Enter", "M", "settings over the game", "window"})
    EXPECT_TRUE(HasWord(read, who)) << who;
}

// Every option whose help gives exit codes has them explained under EXIT STATUS.
TEST(ManualPage, ExplainsTheExitCodesOfEveryOptionThatHasItsOwn) {
  const std::string status = Section(ManualText(), "EXIT STATUS");
  const std::regex entry("\n  (--[a-z-]+)[^\n]*((\n {18}[^\n]*)*)");
  int withCodes = 0;
  const std::string help = HelpText();
  for (auto it = std::sregex_iterator(help.begin(), help.end(), entry);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[0].str().find("exit code") == std::string::npos) continue;
    ++withCodes;
    EXPECT_TRUE(HasWord(status, (*it)[1].str())) << (*it)[1].str();
  }
  EXPECT_GE(withCodes, 3);
  for (const char* code : {"0", "1", "2"}) EXPECT_TRUE(HasWord(status, code)) << code;
}

}  // namespace
