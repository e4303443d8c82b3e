#pragma once
// The rules of play a level can break, judged on the world as it starts: who the player is,
// what clears the screen, how long the world stands still, whether its gunships can fire and
// whether the pools its weapons take from are there. The game judges each level it loads and
// --check each level it reaches, so both say the same lines, as maker's problems.
#include <string>

// Loads the level at `path` as a level change does (the world reader, then the pooled kinds
// switched off) and reports the rules it breaks. With `judged` false only the reader's own
// problems are reported: the check of a data set whose pictures are unknown makes no object.
void LoadLevelAndJudge(const std::string& path, int level, bool judged = true);
