#include "runtime/draw/quad_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/draw/span_kernels.h"

namespace {

constexpr int kBandRows = 32;
// Below this much work, waking the workers costs more than it saves.
constexpr int64_t kSharedWorkPixels = 64 * 1024;
constexpr uint32_t kPrefetchAhead = 4;

// The draws that reach each band, in batch order: one pass over the batch sorts them, so a
// band never looks at the draws that miss it (most of a batch of many small sprites).
struct BandLists {
  std::vector<uint32_t> first;  // band b's draws are draws[first[b]] to draws[first[b + 1] - 1]
  std::vector<uint32_t> draws;

  void Sort(const QuadDraw* batch, size_t count, int bandCount) {
    first.assign(static_cast<size_t>(bandCount) + 1, 0);
    auto bandsOf = [bandCount](const QuadDraw& draw, int& begin, int& end) {
      begin = std::max(draw.top, 0) / kBandRows;
      end = std::min((std::max(draw.bottom, 1) - 1) / kBandRows + 1, bandCount);
      if (draw.top >= draw.bottom) end = begin;
    };
    size_t total = 0;
    for (size_t i = 0; i < count; ++i) {
      int begin, end;
      bandsOf(batch[i], begin, end);
      for (int b = begin; b < end; ++b) ++first[static_cast<size_t>(b) + 1];
      total += static_cast<size_t>(std::max(end - begin, 0));
    }
    for (int b = 0; b < bandCount; ++b) first[static_cast<size_t>(b) + 1] += first[b];
    if (draws.size() < total) draws.resize(total);
    std::vector<uint32_t>& next = filling_;
    next.assign(first.begin(), first.end() - 1);
    for (size_t i = 0; i < count; ++i) {
      int begin, end;
      bandsOf(batch[i], begin, end);
      for (int b = begin; b < end; ++b) draws[next[b]++] = static_cast<uint32_t>(i);
    }
  }

 private:
  std::vector<uint32_t> filling_;
};

struct BandJob {
  const QuadDraw* draws = nullptr;
  const BandLists* lists = nullptr;
  Framebuffer* frame = nullptr;
  int bandCount = 0;
  std::atomic<int> nextBand{0};

  void WorkBands() {
    for (;;) {
      const int band = nextBand.fetch_add(1, std::memory_order_relaxed);
      if (band >= bandCount) return;
      WorkBand(band);
    }
  }

 private:
  // A band whose first draw replaces all of it (the background of a game frame) is drawn in
  // working memory of the thread's own, which stays in its cache, and then stored to the
  // frame past the caches: the frame's old pixels are never read, and its memory is written
  // once. Other bands are drawn in place.
  void WorkBand(int band) {
    const int rowBegin = band * kBandRows;
    const int rowEnd = std::min(rowBegin + kBandRows, frame->height);
    const uint32_t* listed = lists->draws.data();
    const uint32_t begin = lists->first[band], end = lists->first[band + 1];
    if (begin == end) return;
    const int width = frame->width;
    uint32_t* frameRows = frame->pixels.data() + static_cast<size_t>(rowBegin) * width;
    FrameRows target{frameRows, width, rowBegin};
    thread_local std::vector<uint32_t> working;
    const bool apart = ReplacesRows(draws[listed[begin]], width, rowBegin, rowEnd);
    if (apart) {
      const size_t pixels = static_cast<size_t>(width) * kBandRows;
      if (working.size() < pixels) working.resize(pixels);
      target.pixels = working.data();
    }
    for (uint32_t k = begin; k < end; ++k) {
      // A band's draws lie far apart in a batch of many small sprites, too far for the
      // processor to guess: the record a few draws ahead is asked for now.
      if (k + kPrefetchAhead < end) {
        const char* ahead = reinterpret_cast<const char*>(&draws[listed[k + kPrefetchAhead]]);
        for (size_t line = 0; line < sizeof(QuadDraw); line += 64) __builtin_prefetch(ahead + line);
      }
      RasterizeQuadRows(draws[listed[k]], target, rowBegin, rowEnd);
    }
    if (apart)
      StreamPixels(frameRows, working.data(), static_cast<size_t>(width) * (rowEnd - rowBegin));
  }
};

// Persistent threads that take bands of the current job alongside the calling thread.
class BandWorkers {
 public:
  // Where threads cannot be started (a browser page without cross-origin isolation, a
  // process at its limit), those that did start do the work, or none at all.
  explicit BandWorkers(int helpers) {
    threads_.reserve(static_cast<size_t>(helpers));
    for (int i = 0; i < helpers; ++i) {
      try {
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  ~BandWorkers() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  int helpers() const { return static_cast<int>(threads_.size()); }

  // Works the job on the calling thread and every helper; returns when every band is done.
  void Share(BandJob& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      busy_ = helpers();
      ++generation_;
    }
    wake_.notify_all();
    job.WorkBands();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
  }

 private:
  void Serve() {
    unsigned long long served = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != served; });
      if (stopping_) return;
      served = generation_;
      BandJob* job = job_;
      lock.unlock();
      job->WorkBands();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  BandJob* job_ = nullptr;
  int busy_ = 0;  // helpers still working on job_
  unsigned long long generation_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last, so they start after the members they use
};

int& ChosenThreads() {
  static int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return threads;
}

// Made with the first large batch, with the threads chosen by then.
BandWorkers* Workers() {
  static const std::unique_ptr<BandWorkers> workers = [] {
    std::unique_ptr<BandWorkers> made;
    if (ChosenThreads() > 1) made = std::make_unique<BandWorkers>(ChosenThreads() - 1);
    ChosenThreads() = 1 + (made ? made->helpers() : 0);
    if (made && made->helpers() == 0) made.reset();
    return made;
  }();
  return workers.get();
}

BandBatchWatcher& BandWatcher() {
  static BandBatchWatcher watcher = nullptr;
  return watcher;
}

}  // namespace

void WatchBandBatches(BandBatchWatcher watcher) { BandWatcher() = watcher; }

int BandThreads() { return ChosenThreads(); }

void UseBandThreads(int threads) { ChosenThreads() = std::max(1, threads); }

void RasterizeInBands(const QuadDraw* draws, size_t count, Framebuffer& frame) {
  if (count == 0 || frame.height <= 0) return;
  if (BandBatchWatcher watcher = BandWatcher()) watcher(draws, count, frame);
  BandJob job;
  job.draws = draws;
  job.frame = &frame;
  job.bandCount = (frame.height + kBandRows - 1) / kBandRows;
  // Kept from batch to batch, so sorting allocates only when a batch is larger than any before.
  thread_local BandLists lists;
  lists.Sort(draws, count, job.bandCount);
  job.lists = &lists;

  int64_t work = 0;
  for (size_t i = 0; i < count; ++i) work += draws[i].estimatedPixels;
  BandWorkers* workers = work < kSharedWorkPixels ? nullptr : Workers();
  if (!workers) {
    job.WorkBands();
    return;
  }
  workers->Share(job);
}
