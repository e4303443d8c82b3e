#pragma once
// The last moves of a process that ends after a fault or without its display: each is safe
// in a signal handler (on Windows, in the C runtime's signal handler).

// Writes the text to standard error, as much of it as goes.
void SayOnStandardError(const char* text);
// Ends the process at once with the exit code: no exit handler and no destructor runs.
[[noreturn]] void ExitAtOnce(int code);
// Ends the process by the signal's default action (with a core where the system keeps
// cores), or with exit code 128 + number should the signal not end it.
[[noreturn]] void EndBySignal(int number);
// Words for a fault signal: "a segmentation fault (SIGSEGV)".
const char* FaultName(int number);
// The signals a fault arrives by on this system.
extern const int kFaultSignals[];
extern const int kFaultSignalCount;
