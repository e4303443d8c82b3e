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
#include <string>

// How the program ends, given by the runtime's side that owns its ways out: the platform
// knows how a loss is noticed, not how the program ends. Neither may return.
struct DisplayLossEnds {
  // The display is gone; `why` is the line to say, nullptr for the display going away.
  void (*withoutDisplay)(const char* why);
  // A fault on a live display, by its signal's number.
  void (*afterFault)(int number);
};

// Installs the handlers; start-up has them installed before the display system starts.
void CatchDisplayLoss(const DisplayLossEnds& ends);
// The line to end with, exit code 2, when there is no display to show the program on: none
// is named (DISPLAY, WAYLAND_DISPLAY), or the one named did not answer as video started.
// Empty when there is one, or running without one was asked for on purpose
// (SDL_VIDEODRIVER), as the video system says.
std::string MissingDisplayLine(bool noDisplayNamed, bool namedDisplayMissing);

struct SDL_Window;
// Remembers the display connection a window of the program talks over (X11 only); the
// screen code calls it for every window it shows a frame in.
void NoteDisplayConnection(SDL_Window* window);
