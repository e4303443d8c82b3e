#pragma once
// The display server going away while the program runs (the X server ends, the login
// session closes), at any moment from start-up on. Xlib's own answer is exit(1) from inside
// the event pump, whose exit handlers may then wait for good on the dead connection; a GL
// driver may instead crash on the replies it no longer gets. Here the program ends along its
// own path (EndProgramWithoutDisplay), keeping the editor's unsaved work, within the grace
// time of a requested end. Whether the display is lost is for the connection to say, never
// a socket file: SIGSEGV, SIGBUS and SIGABRT on a live connection are faults, and end as
// faults (EndProgramAfterFault).

// On Windows the display never goes away under a running program, so only the faults are
// caught there.

// Installs the handlers; start-up calls it before the display system starts.
void EndProgramWhenDisplayLost();
// Ends the program, exit code 2 and one line saying why, when there is no display to show
// it on: none is named (DISPLAY, WAYLAND_DISPLAY), or the one named did not answer as video
// started. Running without one stays possible when asked for on purpose (SDL_VIDEODRIVER).
// Start-up calls it once video runs.
void EndIfDisplayMissing();

struct SDL_Window;
// Remembers the display connection a window of the program talks over (X11 only); the
// screen code calls it for every window it shows a frame in.
void NoteDisplayConnection(SDL_Window* window);
