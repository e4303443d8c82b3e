#pragma once
// The graphics list as the tile images are taken from it: records of 9 lines, line 3 of each
// naming a picture, in type order. Start-up and the data-set checker walk it with this one
// reader, which reports what a maker would want to know.
#include <functional>
#include <string>
#include <vector>

#include "runtime/base/text_file.h"

// Walks the graphics list open as `file`, giving pictures to types 0 to takers - 1.
// For each record that names a picture, `place`(type, path) gives the type its picture and
// returns why it could not ("" when it did; the type keeps its place all the same, with a
// stand-in picture). A record without a picture name gives no type a picture: the pictures
// after it move down one type. Returns the number of types given a place.
int WalkGraphicsList(
    TextFile& file, int takers,
    const std::function<std::string(int type, int nameLine, const std::string& path)>& place);

// Reports the types that the list gave no picture (types pictured to takers - 1), by the
// names in `typeNames`.
void ReportTypesWithoutPicture(int pictured, int takers, const std::vector<std::string>& typeNames);
