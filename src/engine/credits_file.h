#pragma once
// The engine's credits, written in the start-up directory at every start: into "COPYRIGHT.txt"
// while that file is missing or holds the engine's own credits, and otherwise, when the game
// carries a COPYRIGHT.txt of its own, which is kept, into "ORBIX-CREDITS.txt".

inline constexpr const char* kGameCreditsFile = "COPYRIGHT.txt";
inline constexpr const char* kEngineCreditsFile = "ORBIX-CREDITS.txt";

// The 24 lines of the file: line 12 and line 19 are empty, the last four draw the ship.
extern const char* const kCreditsLines[24];

// The file the credits go to at this start.
const char* CreditsFileName();

// Queues the writing of the lines to the background writer (background_writes.h); a file
// that cannot be written is left alone and the game goes on.
void WriteCreditsFile();
