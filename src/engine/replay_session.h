#pragma once
// Games recorded to a replay file and played back from one. Both run start-up and the main
// loop as StartEngine does; the replay fixes what the game could otherwise take from the
// machine (the random seed, the screen size, whether a pad is there).
#include <cstdint>
#include <string>

#include "engine/replay_header.h"
#include "runtime/input/replay_format.h"

// What playing a replay back found.
struct ReplayVerdict {
  enum class Outcome { kIdentical, kDiverged, kUnusable };
  Outcome outcome = Outcome::kUnusable;
  // kUnusable: why the replay cannot be played here; kDiverged: what differed.
  std::string reason;
  uint64_t pass = 0;             // kDiverged: the pass where it did
  uint64_t passes = 0;           // passes played
  uint64_t checks = 0;           // recorded checks compared
  uint64_t screenChangedAt = 0;  // the pass where the viewer changed the screen, or 0
  bool engineStarted = false;    // start-up ran (and the runtime needs ending)
};

enum class ReplayViewing {
  kHeadless,  // as fast as the machine goes, nothing drawn, stopping at the first difference
  kOnScreen,  // at its own speed; live Escape or the window's close button ends it
};

// Plays the replay through start-up and the main loop and says whether the world went
// through the recorded states. The replay is refused (kUnusable) before start-up writes
// anything when its header lacks what the playback relies on, or was recorded on another
// data set or screen size. Prints nothing and never ends the program; the display driver
// is whatever the environment chose, and the run's window override is left at the recorded
// screen.
ReplayVerdict VerifyReplay(const Replay& replay, ReplayViewing viewing = ReplayViewing::kHeadless);

// Recording into a writer made with Create: start-up with every poll recorded, then the
// header.
void BeginRecording(ReplayWriter& writer, uint32_t seed, const ProgramIdentity& program);
// One main-loop pass recorded, with a check of the world every 60 passes and after the
// last; false when the game ended with it.
bool RecordPass(ReplayWriter& writer);

// Plays as usual and writes every pass's input to the file as it goes. Ends the program:
// exit code 2 when the file cannot be made, 1 when the recording broke off (a full disk; the
// game goes on unrecorded after one line on standard error), else as the game ends.
[[noreturn]] void StartRecordingEngine(const std::string& path, const ProgramIdentity& program);

// Plays the replay file back (VerifyReplay) and ends the program with exit code 0 when the
// world went through the recorded states, 1 when it diverged, 2 when the file is no usable
// replay for this data set; what it found goes to standard error, with where the replay
// comes from when another build made it, "replay identical" to standard output with
// `verify`.
[[noreturn]] void StartReplayEngine(const std::string& path, bool verify,
                                    const ProgramIdentity& program);
