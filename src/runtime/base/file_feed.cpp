/*
 * A FileFeed hands a Shared block to a detached thread: Add queues pieces with their marks and
 * counts their bytes in held, Run pops and writes each outside the lock, and Close sets closing
 * and waits on settled until the thread has closed the file. The first failure (a write, the
 * bound, the close or the deadline) is kept in why, and every Add after it returns false. The
 * shared pointer keeps the block alive for the thread after the FileFeed is gone.
 */
#include "runtime/base/file_feed.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

struct FileFeed::Shared {
  struct Piece {
    std::string bytes;
    std::uint64_t mark = 0;
  };
  mutable std::mutex lock;
  std::condition_variable work;     // the thread: a piece came, or the close
  std::condition_variable settled;  // the closer: a piece was written, or the file closed
  std::deque<Piece> queue;
  std::size_t held = 0;
  std::size_t mostHeld = 0;
  std::uint64_t markWritten = 0;
  std::string why;
  bool closing = false;
  bool closed = false;
  SystemFile file;

  void GiveUp(std::string reason) {
    // Only the first reason is kept; later failures leave it as it was.
    if (why.empty()) why = std::move(reason);
    // The memory goes now: nothing queued will be written any more.
    queue.clear();
    queue.shrink_to_fit();
    held = 0;
  }
};

void FileFeed::Run(const std::shared_ptr<Shared>& shared) {
  Shared& s = *shared;
  std::unique_lock<std::mutex> hold(s.lock);
  for (;;) {
    s.work.wait(hold, [&] { return !s.queue.empty() || s.closing; });
    // Pieces queued before the close are written first; after GiveUp the queue is empty and the
    // loop goes straight to the close.
    if (s.queue.empty()) break;
    Shared::Piece piece = std::move(s.queue.front());
    s.queue.pop_front();
    hold.unlock();
    const bool written = s.file.WriteAll(piece.bytes.data(), piece.bytes.size());
    // errno is read right after the write, before taking the lock.
    const int error = errno;
    hold.lock();
    // GiveUp may have zeroed held while this piece was being written; min keeps held from wrapping
    // below zero.
    s.held -= std::min(s.held, piece.bytes.size());
    // After the first failure the mark stops, so it names the last piece written before it.
    if (written && s.why.empty()) s.markWritten = piece.mark;
    if (!written) s.GiveUp(std::strerror(error));
    s.settled.notify_all();
  }
  hold.unlock();
  const bool closedWell = s.file.Close();
  const int error = errno;
  hold.lock();
  if (!closedWell) s.GiveUp(std::strerror(error));
  s.closed = true;
  s.settled.notify_all();
}

FileFeed::FileFeed(SystemFile file, std::size_t mostHeld) : shared_(std::make_shared<Shared>()) {
  shared_->file = std::move(file);
  shared_->mostHeld = mostHeld;
  // Detached: a write that hangs for good keeps the thread, and the program ends around it.
  // It holds only the shared part, which lives as long as either side needs it.
  std::thread([shared = shared_] { Run(shared); }).detach();
}

FileFeed::~FileFeed() {
  // The deadline is now, so the destructor starts the close without waiting for it.
  if (!closed_) Close(std::chrono::steady_clock::now());
}

bool FileFeed::Add(std::string bytes, std::uint64_t mark) {
  Shared& s = *shared_;
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.why.empty() || s.closing) return false;
  // The bound counts this piece: with 64 MiB allowed and 60 held, a 5 MiB piece gives up, and the
  // message shows 64 MiB.
  if (s.held + bytes.size() > s.mostHeld) {
    s.GiveUp("the file took nothing for too long (" + std::to_string(s.mostHeld >> 20) +
             " MiB held back)");
    return false;
  }
  s.held += bytes.size();
  s.queue.push_back({std::move(bytes), mark});
  s.work.notify_one();
  return true;
}

bool FileFeed::Failed() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return !shared_->why.empty();
}

std::string FileFeed::Why() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->why;
}

std::uint64_t FileFeed::MarkWritten() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->markWritten;
}

std::size_t FileFeed::Held() const {
  std::lock_guard<std::mutex> hold(shared_->lock);
  return shared_->held;
}

bool FileFeed::Close(std::chrono::steady_clock::time_point moment) {
  Shared& s = *shared_;
  std::unique_lock<std::mutex> hold(s.lock);
  // closing is set once; a second Close only waits again.
  if (!closed_) {
    closed_ = true;
    s.closing = true;
    s.work.notify_one();
  }
  // A timeout sets why only if nothing failed before, naming the bytes still held; the thread
  // keeps writing afterwards.
  if (!s.settled.wait_until(hold, moment, [&] { return s.closed; }) && s.why.empty())
    s.why = "the file did not take the last " + std::to_string(s.held) + " bytes in time";
  // True only when the thread has closed the file and no failure was recorded.
  return s.closed && s.why.empty();
}
