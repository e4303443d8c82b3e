#include "runtime/platform/end_signals.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <initializer_list>

namespace {

// The grace time of an orderly end (the editor's world written, every service closed), kept
// twice. By the clock it is generous, so that a machine busy with other work, which runs us
// slowly, does not cut the end short and lose the editor's world, and it is still shorter
// than a desktop shutting down waits. By the program's own CPU time it is short: an end
// that spins is cut at once, however busy the machine.
constexpr unsigned kGraceSeconds = 10;
constexpr long kGraceCpuSeconds = 2;

volatile sig_atomic_t signalled = 0;

// Only async-signal-safe calls from here on.
void WriteError(const char* text, size_t length) {
  ssize_t ignored = write(STDERR_FILENO, text, length);
  (void)ignored;
}

// setitimer is a plain system call on the systems we run on, as alarm is.
void StartGrace() {
  alarm(kGraceSeconds);
  struct itimerval cpu {};
  cpu.it_value.tv_sec = kGraceCpuSeconds;
  setitimer(ITIMER_PROF, &cpu, nullptr);
}

void OnGraceOver(int) {
  static const char message[] =
      "orbix: the program did not end in time after the request; ended at once\n";
  WriteError(message, sizeof message - 1);
  _exit(1);
}

// A second request (a logout sends SIGTERM and then the terminal SIGHUP) changes nothing:
// the end under way keeps the editor's work, and the grace time still holds.
void OnEndSignal(int) {
  if (signalled) return;
  signalled = 1;
  StartGrace();
}

void Catch(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Restarted calls: a read or write that a signal interrupts is not failed by it (the
  // editor's world may be being written).
  action.sa_flags = SA_RESTART;
  sigaction(number, &action, nullptr);
}

// A signal the program was started with ignored stays ignored: nohup's SIGHUP, SIGINT of a
// job a shell started in the background.
bool Ignored(int number) {
  struct sigaction current {};
  return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void CatchEndSignals() {
  Catch(SIGALRM, OnGraceOver);
  Catch(SIGPROF, OnGraceOver);
  // SIGQUIT (Ctrl+\\) and the user signals would otherwise end the program on the spot,
  // throwing the editor's work away: they end it the same orderly way.
  for (int number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2}) {
    if (!Ignored(number)) Catch(number, OnEndSignal);
  }
}

void IgnoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

void StartEndGraceTime() { StartGrace(); }

int EndSignalled() { return signalled ? 1 : 0; }
