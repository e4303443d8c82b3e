// The cost of mixing 32 playing clips and one playing module, and of the peak limiter alone
// on a loud mix, as the share of one core that real-time playback takes: the counter
// core_share is CPU seconds per second of sound.
#include <benchmark/benchmark.h>
#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <vector>

#include "../tests/runtime/sound/protracker_song.h"
#include "runtime/sound/mixer.h"
#include "runtime/sound/peak_limiter.h"

namespace {

PcmClip Tone(int channels, int rate, double frequency) {
  PcmClip clip;
  clip.channels = channels;
  clip.rate = rate;
  clip.samples.resize(static_cast<size_t>(rate) * channels);  // one second
  for (size_t i = 0; i < clip.samples.size(); ++i)
    clip.samples[i] = static_cast<int16_t>(800 *
                                           std::sin(2 * M_PI * frequency * (i / channels) / rate));
  return clip;
}

void MixClipsAndModule(benchmark::State& state) {
  const int rates[] = {44100, 22050, 11025, 48000};
  std::vector<PcmClip> clips;
  for (int i = 0; i < 32; ++i) clips.push_back(Tone(1 + i % 2, rates[i % 4], 200 + 10 * i));
  const std::vector<uint8_t> song = ProTrackerSong(428, 3);
  openmpt_module* module = openmpt_module_create_from_memory2(
      song.data(), song.size(), openmpt_log_func_silent, nullptr, openmpt_error_func_ignore,
      nullptr, nullptr, nullptr, nullptr);
  openmpt_module_set_repeat_count(module, -1);

  Mixer mixer;
  for (const PcmClip& clip : clips) mixer.Play(clip, true);
  mixer.PlayModule(module);

  constexpr int kFrames = 1024;  // one audio device period
  std::vector<int16_t> out(kFrames * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["core_share"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames / Mixer::kRate,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  mixer.ForgetModule(module);
  openmpt_module_destroy(module);
}
BENCHMARK(MixClipsAndModule);

void LimitLoudMix(benchmark::State& state) {
  constexpr int kFrames = 1024;
  // Bursts well over the threshold, so the gain is always moving.
  std::vector<float> mix(kFrames * 2);
  for (int i = 0; i < kFrames * 2; ++i)
    mix[i] = static_cast<float>(90000 * std::sin(2 * M_PI * 3 * i / kFrames) * std::sin(0.05 * i));
  std::vector<int16_t> out(kFrames * 2);
  PeakLimiter limiter;
  for (auto _ : state) {
    limiter.Process(mix.data(), out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["core_share"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames / PeakLimiter::kRate,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(LimitLoudMix);

}  // namespace
