#pragma once
// The one way the map commands read a whole file: the map, its tilesets and its templates.
#include <string>

// Reads the file whole under the rules every data set file is read with: a regular file
// only (a folder, a FIFO or a device such as /dev/zero is refused without waiting on it), of
// at most the data sets' size limit. False with a short reason ("it is not a regular file").
bool ReadMapFile(const std::string& path, std::string& text, std::string& why);
