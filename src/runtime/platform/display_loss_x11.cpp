#include "runtime/platform/display_loss.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "runtime/platform/process_exit.h"

namespace {

// Set once, before the handlers that call them are installed.
DisplayLossEnds ends{};

std::atomic<int> displayConnection{-1};
static_assert(std::atomic<int>::is_always_lock_free);

// The window the game's frames go to, and the first error number of the GLX extension on
// its display (-1: no GLX), for the error handler, which may make no request itself.
std::atomic<unsigned long> gameWindow{0};
std::atomic<int> glxFirstError{-1};
Display* glxAskedOn = nullptr;

// GLX's own errors about a drawable that is gone: GLXBadDrawable, GLXBadCurrentWindow,
// GLXBadCurrentDrawable, GLXBadWindow, counted from the extension's first error.
constexpr int kGlxDrawableErrors[] = {2, 5, 11, 12};

// Whether the display connection the program talks over was hung up by the server. Only
// async-signal-safe calls; a connection not yet known is taken as alive.
bool ConnectionBroken() {
  const int connection = displayConnection;
  if (connection < 0) return false;
  const int savedErrno = errno;
  pollfd watched{connection, POLLRDHUP, 0};
  const bool broken = poll(&watched, 1, 0) == 1 &&
                      (watched.revents & (POLLRDHUP | POLLHUP | POLLERR));
  errno = savedErrno;
  return broken;
}

// Xlib calls this once the connection is broken, from inside whichever call found out. It
// must not return (Xlib would exit), and no SDL or X call may follow.
int OnDisplayConnectionBroken(Display*) {
  ends.withoutDisplay(nullptr);
  ExitAtOnce(1);
}

// Whether an error says the game's window is gone: another client destroyed it (or the
// display's session closed it). Requests about a window the program has left behind (the one
// before Alt+Enter) do not count.
bool GameWindowGone(const XErrorEvent& error) {
  if (error.resourceid == 0 || error.resourceid != gameWindow) return false;
  if (error.error_code == BadWindow || error.error_code == BadDrawable) return true;
  const int glx = glxFirstError;
  if (glx < 0) return false;
  for (int code : kGlxDrawableErrors)
    if (error.error_code == glx + code) return true;
  return false;
}

// Xlib's default would print its own text and exit(1), throwing away the editor's work. The
// game's window gone ends the program as a lost display does; any other refused request
// (SDL makes some that a server may refuse, say a focus on a window not yet shown) is
// said once a kind and the program goes on, as SDL itself expects to.
int OnDisplayError(Display*, XErrorEvent* error) {
  if (GameWindowGone(*error)) {
    ends.withoutDisplay(
        "orbix: the game's window was destroyed by another program; the program ends\n");
    ExitAtOnce(1);
  }
  constexpr int kKinds = 16;
  static std::pair<int, int> said[kKinds];
  static int saidCount = 0;
  const std::pair<int, int> kind{error->error_code, error->request_code};
  for (int i = 0; i < saidCount; ++i)
    if (said[i] == kind) return 0;
  if (saidCount < kKinds) said[saidCount++] = kind;
  std::fprintf(stderr,
               "orbix: the display refused a request (X error %d, request %d.%d); the game goes "
               "on (said once for each kind)\n",
               error->error_code, error->request_code, error->minor_code);
  return 0;
}

// A GL driver whose server vanished mid-request may crash before Xlib notices: when the
// connection itself says the server hung up, that is the display's loss and ends as one.
// Anything else is a fault of ours, and ends as a fault (EndProgramAfterFault).
void OnCrash(int number) {
  if (ConnectionBroken()) {
    ends.withoutDisplay(nullptr);
    ExitAtOnce(1);
  }
  ends.afterFault(number);
  EndBySignal(number);
}

}  // namespace

// The error handlers are Xlib's, one each for the process: SDL loads the same shared Xlib,
// and its video start-up keeps ours as the one its own safety net hands errors on to.
void CatchDisplayLoss(const DisplayLossEnds& given) {
  ends = given;
  XSetIOErrorHandler(OnDisplayConnectionBroken);
  XSetErrorHandler(OnDisplayError);
  for (int i = 0; i < kFaultSignalCount; ++i) {
    const int number = kFaultSignals[i];
    struct sigaction action {};
    action.sa_handler = OnCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(number, &action, nullptr);
  }
}

std::string MissingDisplayLine(bool noDisplayNamed, bool namedDisplayMissing) {
  if (noDisplayNamed)
    return "orbix: no display to show the game on: neither DISPLAY nor WAYLAND_DISPLAY is set "
           "(SDL_VIDEODRIVER=dummy runs without one on purpose)";
  if (!namedDisplayMissing) return {};
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return std::string("orbix: cannot open display ") + (x && *x ? x : wayland ? wayland : "");
}

void NoteDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      info.info.x11.display) {
    Display* display = info.info.x11.display;
    displayConnection = ConnectionNumber(display);
    if (display != glxAskedOn) {
      int opcode = 0, firstEvent = 0, firstError = 0;
      glxFirstError = XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError)
                          ? firstError
                          : -1;
      glxAskedOn = display;
    }
    gameWindow = info.info.x11.window;
  }
#else
  (void)window;
#endif
}
