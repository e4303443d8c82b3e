#pragma once
// A file fed bytes on a thread of its own, in the order they come, so that a disk that
// stalls never holds up the one feeding it. What the file has not taken yet waits in memory
// up to a bound: past it the feed gives up (the file keeps what it took) rather than let the
// memory grow while the disk says nothing. A failed write gives up the same way.
//
// Each piece of bytes carries a mark of the caller's (a pass number): the feed tells the mark
// of the last piece the file took whole.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/platform/system_file.h"

class FileFeed {
 public:
  // Starts the thread; the file is its own from now on.
  FileFeed(SystemFile file, std::size_t mostHeld);
  // As Close with no wait.
  ~FileFeed();
  FileFeed(const FileFeed&) = delete;
  FileFeed& operator=(const FileFeed&) = delete;

  // Queues the bytes behind every piece before. False once the feed has given up (the bytes
  // are dropped): a write failed, or this piece would have held more than the bound.
  bool Add(std::string bytes, std::uint64_t mark);
  bool Failed() const;
  // Why it gave up, in words a person can act on; empty while it has not.
  std::string Why() const;
  // The mark of the last piece the file took whole; 0 before the first.
  std::uint64_t MarkWritten() const;
  // Bytes queued and not yet taken by the file.
  std::size_t Held() const;
  // Waits until `moment` at the latest for the file to take everything, then closes it.
  // False (Why says it) when it failed or did not finish by then: the thread is then left to
  // finish on its own, and the file keeps what it takes meanwhile.
  bool Close(std::chrono::steady_clock::time_point moment);

 private:
  struct Shared;
  // The thread's work, until the close.
  static void Run(const std::shared_ptr<Shared>& shared);
  std::shared_ptr<Shared> shared_;
  bool closed_ = false;
};
