#include "runtime/draw/quad_bands.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int kBandRows = 32;
// Below this much work, waking the helper costs more than it saves.
constexpr int64_t kSharedWorkPixels = 64 * 1024;

struct BandJob {
  const QuadDraw* draws = nullptr;
  size_t count = 0;
  Framebuffer* frame = nullptr;
  int bandCount = 0;
  std::atomic<int> nextBand{0};

  void WorkBands() {
    for (;;) {
      const int band = nextBand.fetch_add(1, std::memory_order_relaxed);
      if (band >= bandCount) return;
      const int rowBegin = band * kBandRows;
      const int rowEnd = std::min(rowBegin + kBandRows, frame->height);
      for (size_t i = 0; i < count; ++i) {
        const QuadDraw& draw = draws[i];
        if (draw.top < rowEnd && draw.bottom > rowBegin) RasterizeQuad(draw, *frame, rowBegin, rowEnd);
      }
    }
  }
};

class BandHelper {
 public:
  BandHelper() : thread_([this] { Serve(); }) {}
  ~BandHelper() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

  // Works the job on the calling thread and the helper; returns when every band is done.
  void Share(BandJob& job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = &job;
      ++generation_;
    }
    wake_.notify_one();
    job.WorkBands();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return job_ == nullptr; });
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
      job_ = nullptr;
      done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  BandJob* job_ = nullptr;
  unsigned long long generation_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts after the members it uses
};

}  // namespace

void RasterizeInBands(const QuadDraw* draws, size_t count, Framebuffer& frame) {
  if (count == 0 || frame.height <= 0) return;
  BandJob job;
  job.draws = draws;
  job.count = count;
  job.frame = &frame;
  job.bandCount = (frame.height + kBandRows - 1) / kBandRows;

  int64_t work = 0;
  for (size_t i = 0; i < count; ++i) work += draws[i].estimatedPixels;
  if (work < kSharedWorkPixels || std::thread::hardware_concurrency() < 2) {
    job.WorkBands();
    return;
  }
  static BandHelper helper;
  helper.Share(job);
}
