#pragma once
// What runs the passes of the main loop (or of a recording): the program's own loop on the
// desktop, the browser's frame callback in a web page.

// Before start-up: what the host allows (threads, its own frame pacing).
void PrepareLoopHost();
// Runs `pass` until it returns false, then `finish`, then ends the program; never returns.
// A browser's host returns to the page between passes: what the two use must not live on
// the caller's stack.
[[noreturn]] void DrivePasses(bool (*pass)(), void (*finish)());
