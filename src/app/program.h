#pragma once
// The program as started from a shell: the command line, then the game or the checker.

// Returns the exit code for everything but a game run, which ends the process itself.
int RunProgram(int argc, const char* const* argv);
