#pragma once
// A fingerprint of the data set a game runs on, in parts that can be told apart: the
// configuration chain, the tile types (type list, graphics list, descriptors) and the level
// files. A replay plays the same game only on data with the same fingerprint.
#include <string>
#include <utility>
#include <vector>

// Parts as name and digest (hex text), in a fixed order. Needs the configuration read.
std::vector<std::pair<std::string, std::string>> DataFingerprint();
