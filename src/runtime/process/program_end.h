#pragma once
// The program's one way out, and how it leaves the process, replaceable so tests can reach
// the fatal paths in-process.

// Releases the runtime services and ends the process with exit code 0. Every layer may end
// the program: a fatal configuration error ends it as Escape in the main loop does.
[[noreturn]] void EndProgram();

// Called by EndProgram after every runtime service is closed, in place of std::exit(0).
// The replacement must not return (a test's throws); if it does, the process exits anyway.
// nullptr restores the real exit.
void ReplaceProcessExit(void (*exitProcess)());
