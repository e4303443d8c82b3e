#pragma once
// A program of our own run beside the game (the Tiled import), which shares the game's
// standard streams and nothing else: no window, no open file, no watch of the game's.
#include <string>
#include <vector>

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program words[0] with the words as its arguments. 0, or why it could not be
  // started (an errno number).
  int Start(const std::vector<std::string>& words);
  bool Started() const { return id_ >= 0; }
  // -1 while the child runs (or none was started); once it ended, its exit code (2 when it
  // did not end by exiting), and the child is forgotten.
  int TakeExitCode();

 private:
  long long id_ = -1;  // the process id, or a Windows process handle's value
};
