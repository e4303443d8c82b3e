#pragma once
// The credits file "COPYRIGHT.txt", rewritten in the start-up directory at every start.

// The 24 lines of the file: line 12 and line 19 are empty, the last four draw the ship.
extern const char* const kCreditsLines[24];

// Creates or empties the file and writes the lines; a file that cannot be created is left
// alone and start-up goes on.
void WriteCreditsFile();
