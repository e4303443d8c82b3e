#include "engine/maker_notes.h"

#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
  told = std::move(now);
  for (const std::string& line : ShownLines(fresh)) std::cerr << "orbix: " << line << "\n";
}
