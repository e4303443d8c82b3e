#pragma once
// What runs the main loop's passes: the program's own loop on the desktop, the browser's
// frame callback in a web page.

// Before start-up: what the host allows (threads, its own frame pacing).
void PrepareLoopHost();
// Runs the passes until one ends the loop, then ends the program; never returns.
[[noreturn]] void DriveMainLoop();
