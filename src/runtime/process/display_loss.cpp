#include "runtime/process/display_loss.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "runtime/process/program_end.h"
#include "runtime/screen/video_system.h"

namespace {

// Where the X server of DISPLAY listens on this machine, when it is a local one.
sockaddr_un serverAddress{};
bool serverAddressKnown = false;

// ":N", ":N.S" and "unix:N": the socket /tmp/.X11-unix/XN. A server on another host is
// not looked for.
bool LocalServerAddress(const char* display, sockaddr_un& address) {
  if (!display) return false;
  if (std::strncmp(display, "unix:", 5) == 0) display += 4;
  if (display[0] != ':') return false;
  char* end = nullptr;
  const long number = std::strtol(display + 1, &end, 10);
  if (end == display + 1 || number < 0 || (*end != '\0' && *end != '.')) return false;
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%ld", number);
  return true;
}

// Whether the local X server no longer takes connections. Only async-signal-safe calls.
bool ServerGone() {
  if (!serverAddressKnown) return false;
  const int savedErrno = errno;
  bool gone = false;
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe >= 0) {
    gone = connect(probe, reinterpret_cast<const sockaddr*>(&serverAddress),
                   sizeof serverAddress) != 0 &&
           (errno == ECONNREFUSED || errno == ENOENT);
    close(probe);
  }
  errno = savedErrno;
  return gone;
}

// Xlib calls this once the connection is broken, from inside whichever call found out. It
// must not return (Xlib would exit), and no SDL or X call may follow.
int OnDisplayConnectionBroken(Display*) { EndProgramWithoutDisplay(); }

// A GL driver whose server vanished mid-request may crash before Xlib notices. When the
// server is indeed gone, that is the display's loss, not a fault of ours, and the program
// ends as for any loss (the work kept, though not everything it calls is safe in a signal
// handler: the grace time ends it should that hang). Otherwise the handler is gone after
// this one call (SA_RESETHAND) and the fault takes its course, core dump included.
void OnCrash(int) {
  if (ServerGone()) EndProgramWithoutDisplay();
}

}  // namespace

// The I/O-error handler is Xlib's, one for the process: SDL loads the same shared Xlib.
void EndProgramWhenDisplayLost() {
  XSetIOErrorHandler(OnDisplayConnectionBroken);
  serverAddressKnown = LocalServerAddress(std::getenv("DISPLAY"), serverAddress);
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
