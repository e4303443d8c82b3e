#pragma once
#include <string>

// The program's ways out, and how they leave the process, replaceable so tests can reach
// the fatal paths in-process.

// Releases the runtime services and ends the process with exit code 0. Every layer may end
// the program: a fatal configuration error ends it as Escape in the main loop does.
[[noreturn]] void EndProgram();

// The end after the display connection broke: says so on standard error, keeps the work
// (SetWorkKeeper), closes the files and ends the process with exit code 1 without a
// single further SDL or window-system call and without running exit handlers.
// `line` says why (the display went away, the window was destroyed).
[[noreturn]] void EndProgramWithoutDisplay(
    const char* line = "orbix: the display went away; the program ends\n");

// The end of a program that cannot start (no display to show it on): the line on standard
// error, the files closed, exit code 2, without a further SDL or window-system call.
[[noreturn]] void EndProgramBeforeStart(const std::string& line);

// The end after a fault (SIGSEGV, SIGBUS, SIGABRT), from its signal handler: one line on
// standard error, the work kept when that can be done (it is given a short time; a second
// fault or a hang while keeping it ends the attempt), then the process ends by the same
// signal, with a core where the system keeps cores.
[[noreturn]] void EndProgramAfterFault(int number);

// What must be kept on every way out of the running program (the editor's unsaved world).
// The main loop keeps it itself before EndProgram; the ends that do not pass through the
// loop call this. nullptr: nothing to keep.
void SetWorkKeeper(void (*keep)());

// Called by EndProgram after every runtime service is closed, in place of std::exit(0)
// (and by EndProgramWithoutDisplay in place of _exit(1)). The replacement must not return
// (a test's throws); if it does, the process exits anyway. nullptr restores the real exit.
void ReplaceProcessExit(void (*exitProcess)());
