#pragma once
// The known word a mistyped one was most likely meant to be ("worldFTileVelo" for
// "worldFTileVELO"), for messages that name a key nobody knows.
#include <span>
#include <string>
#include <string_view>

// Edits (a letter put in, left out or changed, two neighbours swapped) from one word to the
// other; a change of letter case alone costs nothing.
int WordDistance(std::string_view a, std::string_view b);

// The word of `known` nearest to `word`, when it is near enough to be a slip (at most a
// quarter of its letters, at least 1 and never more than 3, differ); empty otherwise, and for a
// word that is itself known.
std::string ClosestWord(std::string_view word, std::span<const std::string_view> known);
