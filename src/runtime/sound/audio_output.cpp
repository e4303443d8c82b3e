/*
 * Feeds the shared mixer from SDL's callback on the default audio device or, when none opens, from
 * a thread that mixes at the same pace and throws the result away. The device id and the
 * silentClock pointer are the shared state; StartAudioOutput sets at most one of them and
 * StopAudioOutput clears both.
 */
#include "runtime/sound/audio_output.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "runtime/platform/threads.h"
#include "runtime/sound/mixer.h"

namespace {

constexpr int kDeviceFrames = 1024;

void PullMixer(void*, Uint8* stream, int bytes) {
  // Each stereo 16-bit frame is four bytes, so a 4096-byte buffer asks for 1024 frames.
  SharedMixer().Mix(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

// Pulls the mixer in real time and drops the result.
class SilentClock {
 public:
  SilentClock() : thread_([this] { Run(); }) {}
  ~SilentClock() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  void Run() {
    // 1000000 × 1024 / 44100 gives a period of 23219 microseconds per block.
    const auto period = std::chrono::microseconds(1000000LL * kDeviceFrames / Mixer::kRate);
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
      next += period;
      // The deadline moves on by whole periods from the first one, so a late wake does not slow
      // the average pace; the predicate lets a stop end the wait at once.
      if (wake_.wait_until(lock, next, [this] { return stopping_; })) break;
      SharedMixer().Mix(frames_.data(), kDeviceFrames);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::array<int16_t, kDeviceFrames * 2> frames_{};
  std::thread thread_;  // last: starts once everything above exists
};

SDL_AudioDeviceID device = 0;
std::unique_ptr<SilentClock> silentClock;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = Mixer::kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kDeviceFrames;
  wanted.callback = PullMixer;
  device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

}  // namespace

bool StartAudioOutput() {
  if (device != 0) return true;
  if (silentClock) return false;
  if (OpenDevice()) return true;
  // Nothing pulls the mixer then, and nobody hears it either: its clips stand where they are.
  if (!ThreadsAvailable()) return false;
  silentClock = std::make_unique<SilentClock>();
  return false;
}

void StopAudioOutput() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  silentClock.reset();
}
