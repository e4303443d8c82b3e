/*
 * Tells the maker new data-set problems on standard error and keeps the show state of the in-game
 * maker panel. TellNewMakerProblems prints only the problems whose file, line and text were absent
 * at its last call. The panel shows only while the data set is being made: MakerPanelKeys toggles
 * it on F5 and reopens it when the problems' version changes, and DrawMakerPanelIfShown reads that
 * state.
 */
#include "engine/maker_notes.h"

#include <filesystem>
#include <iostream>
#include <system_error>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "present/maker_panel.h"
#include "runtime/input/key_codes.h"
#include "runtime/input/keyboard.h"
#include "runtime/platform/file_system.h"
#include "state/maker_problems.h"

void TellNewMakerProblems() {
  // What was told and is still so; a problem mended and made again is told again.
  static std::set<std::tuple<std::string, int, std::string>> told;
  std::set<std::tuple<std::string, int, std::string>> now;
  std::vector<MakerProblem> fresh;
  for (const MakerProblem& p : MakerProblems().problems()) {
    now.emplace(p.file, p.line, p.text);
    if (!told.count({p.file, p.line, p.text})) fresh.push_back(p);
  }
  // Replacing the set rather than adding to it means a problem that vanished and then returns is
  // printed again.
  told = std::move(now);
  for (const std::string& line : ShownLines(fresh)) std::cerr << "orbix: " << line << "\n";
}

namespace {

struct MakerPanel {
  bool always = false;
  bool hidden = false;
  unsigned shownVersion = 0;
};

MakerPanel& Panel() {
  static MakerPanel panel;
  return panel;
}

// A data set being made keeps its editor's work in a DEV folder.
bool BeingMade() {
  // Worked out once, at the first call: a DEV folder made later is not seen.
  static const bool devFolder = [] {
    std::error_code code;
    return std::filesystem::is_directory(FilesystemPath("DEV"), code);
  }();
  return Panel().always || devFolder;
}

}  // namespace

void ShowMakerPanelAlways() { Panel().always = true; }

void MakerPanelKeys() {
  MakerPanel& panel = Panel();
  if (KeyLetGo(key_code::kF5) == 1 && BeingMade()) panel.hidden = !panel.hidden;
  // This runs after the F5 toggle, so a version change in the same pass wins and the panel shows.
  if (panel.shownVersion != MakerProblemsVersion()) {
    panel.shownVersion = MakerProblemsVersion();
    panel.hidden = false;
  }
}

void DrawMakerPanelIfShown() {
  const MakerPanel& panel = Panel();
  if (panel.hidden || !BeingMade() || MakerProblems().problems().empty()) return;
  std::vector<std::string> lines = {
      "DATA SET PROBLEMS (F5 hides this; the same lines as orbix --check)"};
  for (const std::string& line : MakerProblems().Lines()) lines.push_back(line);
  DrawMakerPanel(lines);
}
