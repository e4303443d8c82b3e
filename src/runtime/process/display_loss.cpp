#include "runtime/process/display_loss.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <initializer_list>

#include "runtime/process/program_end.h"
#include "runtime/screen/video_system.h"

namespace {

// Whether the display connection the program talks over was hung up by the server. Only
// async-signal-safe calls; a connection not yet known is taken as alive.
bool ConnectionBroken() {
  const int connection = DisplayConnection();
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
  for (int number : {SIGSEGV, SIGBUS, SIGABRT}) {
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
