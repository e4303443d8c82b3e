#pragma once
// A level as the rules of play judge it: its file, its number and where each object came from.
#include <string>
#include <vector>

struct JudgedLevel {
  std::string path;
  int number = 0;
  std::vector<int> lines;  // by object index: the marker line of the record that made it

  // The line a problem of the object is told at; 0 (the whole file) when it is not known.
  int LineOf(int object) const {
    return object >= 0 && object < static_cast<int>(lines.size()) ? lines[object] : 0;
  }
};

// The name of the object's type, as the catalogue has it.
std::string TypeNameOf(int object);
