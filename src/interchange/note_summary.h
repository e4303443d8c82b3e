#pragma once
// The notes of an import, as printed: a map of two million objects with the same problem
// gives a few lines that count them, not two million.
#include <string>
#include <vector>

// Notes alike when they differ only in their numbers (the object's id, a value). More than
// kMostAlikeNotes of a kind: the first, with how many more there are. At most kMostNoteLines
// lines in all, the last counting the notes left out.
inline constexpr size_t kMostAlikeNotes = 3;
inline constexpr size_t kMostNoteLines = 60;
std::vector<std::string> SummarizedNotes(const std::vector<std::string>& notes);
