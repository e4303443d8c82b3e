#pragma once
// The end of the program asked for from outside: SIGTERM (a desktop or service manager),
// SIGINT (Ctrl+C in a terminal) and SIGHUP (the terminal or the login closing), and as well
// SIGQUIT, SIGUSR1 and SIGUSR2, which would otherwise end it on the spot; on Windows,
// Ctrl+C or Ctrl+Break, the console window closing, the user logging off and the system
// shutting down. The handlers only note the request; start-up and the main loop look at it and end
// the program the way Escape does, so the editor's unsaved work is kept whichever of them arrives.
//
// Should the orderly end not come within a short grace time (something blocks on the way
// out), the process ends at once with exit code 1 and a line on standard error: a program
// told to go never stays.

// Installs the handlers, except for a signal the program was started with ignored (nohup).
// Called before SDL starts, which then leaves them in place.
void CatchEndSignals();
// A pipe whose reader went away is then a write that fails, not the end of the program.
void IgnoreBrokenPipes();
// Non-zero once one of the signals arrived.
int EndSignalled();
// Starts the grace time for an end that did not come from a signal (the display went away),
// so that it too can never hang.
void StartEndGraceTime();
