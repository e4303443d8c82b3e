#pragma once
// What --watch needs to know of a Tiled map and of a Tiled project, found without reading
// either as a whole: the level a map was exported from, and the folders a project keeps its
// maps in. One pass over the text keeps nothing but what is looked for, so that a map of any
// size or shape costs the running game no more than its own bytes; the map itself is read
// by the import, in a process of its own.
#include <cstddef>
#include <string>
#include <vector>

// A project names at most this many folders, each in fewer bytes than this; more are not
// looked at.
inline constexpr size_t kMostProjectFolders = 1000;
inline constexpr size_t kLongestTiledPath = 4096;

// The value of the map's level property (kLevelProperty), TMX or JSON, as the map writes it:
// the first one that is not empty. Empty when the map names none, or is no map.
std::string LevelPropertyOfMap(const std::string& text);

// The folders a project file names, as written.
std::vector<std::string> FoldersOfProject(const std::string& text);
