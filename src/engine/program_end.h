#pragma once
// How EndProgram leaves the process, replaceable so tests can reach the fatal paths
// in-process.

// Called by EndProgram after every runtime service is closed, in place of std::exit(0).
// The replacement must not return (a test's throws); if it does, the process exits anyway.
// nullptr restores the real exit.
void ReplaceProcessExit(void (*exitProcess)());
