#pragma once
// The one writer of the files the program keeps while it runs: the player's settings, the
// editor's world and its recovery file, the credits. A disk that is slow, full of other
// work or stalled (a network folder gone quiet) must never hold up a frame, nor the end of
// the program, so these writes run on a thread of their own. They run one at a time, in the
// order they were asked for: two writes of one file land as they were made.
//
// What follows a write (the notice on the screen, the world marked saved) runs on the main
// loop's thread, in the same order, when the loop takes the outcomes (TakeWriteOutcomes,
// once a pass). Until StartBackgroundWriter is called, and where the program may start no
// thread (a web page without cross-origin isolation), a write runs at once where it is asked
// for, its follow-up straight after: the command-line tools and the tests of single
// writers see their files at once.
//
// The end of the program waits for the queue only a short time (FinishWrites): a write that
// hangs is left to itself, and the work it held is kept by a write beside the queue
// (WriteBeside), in a place of its own when need be.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct WriteOutcome {
  bool written = false;
  std::string why;  // when not written: the reason, in words a person can act on
};

// The write itself, on the writer's thread: it may touch files and its own captured values,
// never the engine record, which the main loop changes meanwhile.
using WriteJob = std::function<WriteOutcome()>;
// What follows, on the main loop's thread.
using WriteFollowUp = std::function<void(const WriteOutcome&)>;

// From now on writes go to the writer's thread (when the program may start one).
void StartBackgroundWriter();
// Lets the thread finish what it was given, takes the outcomes, and ends it; writes run at
// once again. For the tests; false (the thread left running) when it does not finish within
// `milliseconds`.
bool StopBackgroundWriter(int milliseconds);
bool BackgroundWriterRunning();

// Queues the write behind every write asked for before it.
void QueueWrite(WriteJob job, WriteFollowUp followUp = nullptr);

// A write whose outcome the game acts on (an editor save that failed sends the editor back to
// the title, a load waits for the unsaved work to be kept): while the passes must come out
// the same every time (a game recorded, KeepWritesInStep), it runs at once where it is asked
// for, its follow-up straight after, so that what follows lands on the same pass in the
// recording and in its playback. Otherwise as QueueWrite.
void QueueWriteInStep(WriteJob job, WriteFollowUp followUp = nullptr);
void KeepWritesInStep(bool inStep);
// Runs the follow-ups of the writes that ended since the last call, in their order.
void TakeWriteOutcomes();
// True while a write queued is not yet written or its follow-up not yet taken.
bool WritesPending();
// Waits at most `milliseconds` for every queued write to end and takes their outcomes; false
// when one is still under way then (its follow-up comes later, if ever).
bool FinishWrites(int milliseconds);

// The moment the end of the program stops waiting for writes: 0.6 s after the first time it
// is asked for, so that every wait of the end together stays well inside a second, whatever
// the disk does.
std::chrono::steady_clock::time_point WritesEndBy();
// As FinishWrites, up to that moment.
bool FinishWritesByTheEnd();

// One write beside the queue, on a thread of its own: for the end of the program, which
// cannot wait behind a write that hangs. Without the writer's thread it runs at once.
class WriteBeside {
 public:
  explicit WriteBeside(WriteJob job);
  // True once the write has ended; waits for it until `moment` at the latest.
  bool EndedBy(std::chrono::steady_clock::time_point moment);
  bool Ended();
  // The outcome, once Ended(); not written, "it did not end in time", before.
  WriteOutcome Outcome();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};
