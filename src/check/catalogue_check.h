#pragma once
// The tile catalogue: tile type list, type descriptors, graphics list and pictures.
#include <string>
#include <vector>

#include "check/check_report.h"

struct CatalogueFacts {
  std::vector<std::string> typeNames;  // type number = index
  int pictured = 0;                    // types 0 .. pictured - 1 get a picture
};

// Reads the catalogue as start-up does (descriptors into engine.tileTypes), reporting
// missing descriptors, pictures that do not load and types left without a picture.
CatalogueFacts CheckCatalogue(CheckReport& report);
