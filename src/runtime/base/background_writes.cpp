/*
 * Jobs pass from a queue to one writer thread and back as outcomes that TakeWriteOutcomes runs on
 * the caller's thread. Both deques and all four flags share one mutex, and each job runs with that
 * mutex released. StartBackgroundWriter must come first for QueueWrite to queue anything; before
 * it, or when ThreadsAvailable says no, a job and its follow-up run at once on the caller's
 * thread. Idle (queue empty, nothing being written) is what StopBackgroundWriter and FinishWrites
 * wait for on the ended condition. WriteBeside bypasses the queue with one detached thread per
 * write.
 */
#include "runtime/base/background_writes.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "runtime/platform/threads.h"

namespace {

struct QueuedWrite {
  WriteJob job;
  WriteFollowUp followUp;
};

struct EndedWrite {
  WriteOutcome outcome;
  WriteFollowUp followUp;
};

// Never destroyed: a thread that hangs in a write at the end of the program still holds it,
// and the process ends around it.
struct Writer {
  // Guards every field below; jobs never run while holding it, so a slow disk never blocks
  // QueueWrite or WritesPending.
  std::mutex lock;
  std::condition_variable work;   // the thread: a write came, or the end
  std::condition_variable ended;  // the waiters: a write ended
  std::deque<QueuedWrite> queue;
  std::deque<EndedWrite> outcomes;
  // Keeps Idle false while a job is off the queue and its outcome not yet pushed.
  bool writing = false;
  bool stopping = false;
  bool running = false;
  // Read by QueueWriteInStep only; set by KeepWritesInStep.
  bool inStep = false;
  std::thread thread;
};

Writer& TheWriter() {
  static Writer* writer = new Writer;
  return *writer;
}

// A write that throws (memory ran out on the way) is a write that failed, not the end of the
// writer.
WriteOutcome RunJob(const WriteJob& job) {
  try {
    // An empty job throws std::bad_function_call, a std::exception, so it comes back as a failed
    // outcome too.
    return job();
  } catch (const std::bad_alloc&) {
    return {false, "memory ran out"};
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
}

void WriterThread() {
  Writer& w = TheWriter();
  std::unique_lock<std::mutex> hold(w.lock);
  for (;;) {
    w.work.wait(hold, [&] { return !w.queue.empty() || w.stopping; });
    // Woken with an empty queue means stopping was set; jobs queued before the stop are still run
    // first.
    if (w.queue.empty()) return;
    QueuedWrite next = std::move(w.queue.front());
    w.queue.pop_front();
    // Set before the lock is released, so Idle never sees an empty queue while this job is still
    // running.
    w.writing = true;
    hold.unlock();
    WriteOutcome outcome = RunJob(next.job);
    next.job = nullptr;  // what it held goes now, not at the next write
    hold.lock();
    w.writing = false;
    // writing is cleared and the outcome pushed under one lock, so a waiter that sees Idle also
    // finds the outcome ready to take.
    w.outcomes.push_back({std::move(outcome), std::move(next.followUp)});
    w.ended.notify_all();
  }
}

bool Idle(const Writer& w) { return w.queue.empty() && !w.writing; }

}  // namespace

void StartBackgroundWriter() {
  Writer& w = TheWriter();
  std::lock_guard<std::mutex> hold(w.lock);
  // A second call while running does nothing; without threads the writer stays off.
  if (w.running || !ThreadsAvailable()) return;
  w.stopping = false;
  w.thread = std::thread(WriterThread);
  w.running = true;
}

bool StopBackgroundWriter(int milliseconds) {
  Writer& w = TheWriter();
  {
    std::unique_lock<std::mutex> hold(w.lock);
    if (!w.running) return true;
    // On timeout nothing changes: running stays true and writes keep going to the thread.
    if (!w.ended.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] { return Idle(w); }))
      return false;
    w.stopping = true;
  }
  w.work.notify_all();
  w.thread.join();
  {
    std::lock_guard<std::mutex> hold(w.lock);
    w.running = false;
  }
  // running is already false here, so a follow-up that queues another write runs it at once.
  TakeWriteOutcomes();
  return true;
}

bool BackgroundWriterRunning() {
  Writer& w = TheWriter();
  std::lock_guard<std::mutex> hold(w.lock);
  return w.running;
}

void QueueWrite(WriteJob job, WriteFollowUp followUp) {
  Writer& w = TheWriter();
  {
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.running) {
      w.queue.push_back({std::move(job), std::move(followUp)});
      w.work.notify_one();
      return;
    }
  }
  // Without the thread the follow-up runs right after the job, never through outcomes.
  const WriteOutcome outcome = RunJob(job);
  if (followUp) followUp(outcome);
}

void QueueWriteInStep(WriteJob job, WriteFollowUp followUp) {
  Writer& w = TheWriter();
  bool inStep = false;
  {
    std::lock_guard<std::mutex> hold(w.lock);
    inStep = w.inStep;
  }
  if (!inStep) {
    QueueWrite(std::move(job), std::move(followUp));
    return;
  }
  // Runs here even while the writer thread runs, without waiting for writes already queued.
  const WriteOutcome outcome = RunJob(job);
  if (followUp) followUp(outcome);
}

void KeepWritesInStep(bool inStep) {
  Writer& w = TheWriter();
  std::lock_guard<std::mutex> hold(w.lock);
  w.inStep = inStep;
}

void TakeWriteOutcomes() {
  Writer& w = TheWriter();
  std::deque<EndedWrite> taken;
  {
    std::lock_guard<std::mutex> hold(w.lock);
    // Takes every ended outcome at once; they are in the order the writes ended, which is queue
    // order.
    taken.swap(w.outcomes);
  }
  // Outside the lock: a follow-up may queue the next write.
  for (EndedWrite& ended : taken) {
    if (ended.followUp) ended.followUp(ended.outcome);
  }
}

bool WritesPending() {
  Writer& w = TheWriter();
  std::lock_guard<std::mutex> hold(w.lock);
  // Outcomes not yet taken count too, so this stays true after the thread goes idle until
  // TakeWriteOutcomes runs.
  return !Idle(w) || !w.outcomes.empty();
}

bool FinishWrites(int milliseconds) {
  Writer& w = TheWriter();
  bool finished = false;
  {
    std::unique_lock<std::mutex> hold(w.lock);
    finished = w.ended.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                [&] { return Idle(w); });
  }
  // Runs even after a timeout, so the writes that did end still get their follow-ups.
  TakeWriteOutcomes();
  return finished;
}

std::chrono::steady_clock::time_point WritesEndBy() {
  // Fixed on the first call: every later call returns the same moment, 600 ms after that first
  // one.
  static const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() +
                                                           std::chrono::milliseconds(600);
  return end;
}

bool FinishWritesByTheEnd() {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      WritesEndBy() - std::chrono::steady_clock::now());
  // Past the moment left is negative and becomes 0, so FinishWrites only checks Idle; 250 ms after
  // the first WritesEndBy it waits 350 ms.
  return FinishWrites(static_cast<int>(std::max<long long>(0, left.count())));
}

struct WriteBeside::Shared {
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  WriteOutcome outcome;
};

WriteBeside::WriteBeside(WriteJob job) : shared_(std::make_shared<Shared>()) {
  // Without the writer thread the job runs on the constructing thread and the object is done
  // before the constructor returns.
  if (!BackgroundWriterRunning()) {
    shared_->outcome = RunJob(job);
    shared_->done = true;
    return;
  }
  // Detached: should the write hang, the program ends without it. It holds only what it
  // shares with this object, which lives as long as either of them.
  std::thread([shared = shared_, job = std::move(job)] {
    WriteOutcome outcome = RunJob(job);
    std::lock_guard<std::mutex> hold(shared->lock);
    shared->outcome = std::move(outcome);
    shared->done = true;
    shared->ended.notify_all();
  }).detach();
}

bool WriteBeside::EndedBy(std::chrono::steady_clock::time_point moment) {
  std::unique_lock<std::mutex> hold(shared_->lock);
  return shared_->ended.wait_until(hold, moment, [&] { return shared_->done; });
}

bool WriteBeside::Ended() {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->done;
}

WriteOutcome WriteBeside::Outcome() {
  std::lock_guard<std::mutex> hold(shared_->lock);
  // Before the thread sets done, the stored outcome is never read.
  if (!shared_->done) return {false, "it did not end in time"};
  return shared_->outcome;
}
