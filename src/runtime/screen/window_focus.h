#pragma once
// Whether the program's window has the keyboard focus, as the window's own events tell it
// (the event pump hands them here). A window that was never told otherwise has it.
#include <SDL2/SDL_events.h>

void NoteWindowFocusEvent(const SDL_WindowEvent& event);
// 1 while the screen is a window that has lost the keyboard focus. A full screen never
// counts as having lost it.
int WindowFocusLost();
