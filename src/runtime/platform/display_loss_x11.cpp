#include "runtime/platform/display_loss.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cerrno>

#include "runtime/platform/process_exit.h"
#include "runtime/process/program_end.h"
#include "runtime/screen/video_system.h"

namespace {

std::atomic<int> displayConnection{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// Whether the display connection the program talks over was hung up by the server. Only
// async-signal-safe calls; a connection not yet known is taken as alive.
bool ConnectionBroken() {
  const int connection = displayConnection;
  if (connection < 0) return false;
  const int savedErrno = errno;
  pollfd watched{connection, POLLRDHUP, 0};
  const bool broken = poll(&watched, 1, 0) == 1 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR));
  errno = savedErrno;
  return broken;
}

// Xlib calls this once the connection is broken, from inside whichever call found out. It
// must not return (Xlib would exit), and no SDL or X call may follow.
int OnDisplayConnectionBroken(Display*) { EndProgramWithoutDisplay(); }

// A GL driver whose server vanished mid-request may crash before Xlib notices: when the
// connection itself says the server hung up, that is the display's loss and ends as one.
// Anything else is a fault of ours, and ends as a fault (EndProgramAfterFault).
void OnCrash(int number) {
  if (ConnectionBroken()) EndProgramWithoutDisplay();
  EndProgramAfterFault(number);
}

}  // namespace

// The I/O-error handler is Xlib's, one for the process: SDL loads the same shared Xlib.
void EndProgramWhenDisplayLost() {
  XSetIOErrorHandler(OnDisplayConnectionBroken);
  for (int i = 0; i < kFaultSignalCount; ++i) {
    const int number = kFaultSignals[i];
    struct sigaction action {};
    action.sa_handler = OnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(number, &action, nullptr);
  }
}

void EndIfDisplayMissing() {
  if (NamedDisplayMissing()) EndProgramWithoutDisplay();
}

void NoteDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display)
    displayConnection = ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
}
