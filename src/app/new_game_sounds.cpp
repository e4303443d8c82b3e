/*
 * Synthesises each sound of a new game as samples in [-1, 1] at 22050 per second, then wraps them
 * in a WAV file. Shot, Explosion, EnemyHit and Tune build the sample lists, Wave turns any list
 * into a 44-byte header followed by 16-bit samples, and MakeNewGameSounds pairs each result with
 * its file name. Nothing random differs between runs, so the bytes come out the same every time.
 */
#include "app/new_game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr int kRate = 22050;

// Low byte first, as WAV stores numbers; only the low 16 bits of value are written.
void Put16(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> Wave(const std::vector<double>& samples) {
  std::vector<uint8_t> out;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  PutTag(out, "RIFF");
  // Counts everything after these 8 bytes: 36 header bytes plus the data, e.g. the shot's 3307
  // samples give 36 + 6614.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // Clamping first keeps every written sample within ±32000; the cast through int16_t keeps the
  // two's-complement bits of negative samples.
  for (double s : samples)
    Put16(out, static_cast<uint16_t>(
                   static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
  return out;
}

// A fixed generator, so every new game sounds the same.
struct Noise {
  uint32_t state = 12345;
  double Next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits of state divided by 2^23 lie in [0, 2), so the result lies in [-1, 1).
    return static_cast<double>(state >> 8) / (1u << 23) - 1.0;
  }
};

std::vector<double> Shot() {
  // 3307 samples, about 0.15 s: a square wave whose pitch falls from 1400 Hz toward 400 Hz as it
  // fades; summing phase keeps the wave continuous while the pitch moves.
  std::vector<double> s(kRate * 15 / 100);
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / s.size();
    phase += (1400 - 1000 * t) / kRate;
    s[i] = (std::fmod(phase, 1.0) < 0.5 ? 0.5 : -0.5) * (1 - t);
  }
  return s;
}

std::vector<double> Explosion() {
  std::vector<double> s(kRate * 6 / 10);
  // A fresh generator per call starts from the same state each time; low smooths the noise by one
  // fifth per sample, then fades with the square of the time left.
  Noise noise;
  double low = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / s.size();
    low += (noise.Next() - low) * 0.2;
    s[i] = low * 2.2 * (1 - t) * (1 - t);
  }
  return s;
}

std::vector<double> EnemyHit() {
  std::vector<double> s(kRate * 2 / 10);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / s.size();
    // 660 Hz for the first half, 440 Hz for the second, fading linearly over both.
    const double f = t < 0.5 ? 660 : 440;
    s[i] = 0.45 * std::sin(2 * std::numbers::pi * f * i / kRate) * (1 - t);
  }
  return s;
}

// An arpeggio over a bass note, one bar of eight steps, looping without a click: every
// note ends at silence.
std::vector<double> Tune(const std::vector<int>& notes, int bass) {
  // 5512 samples (22050 / 4, rounded down), a quarter second per note; 16 notes make 88192
  // samples.
  const int step = kRate / 4;
  std::vector<double> s(static_cast<size_t>(step) * notes.size());
  // Semitones above 220 Hz: 12 gives 440 Hz, -12 gives 110 Hz, so the bass sounds an octave below
  // its number.
  auto hz = [](int semitones) { return 220.0 * std::pow(2.0, semitones / 12.0); };
  for (size_t n = 0; n < notes.size(); ++n) {
    for (int i = 0; i < step; ++i) {
      const double t = static_cast<double>(i) / step;
      // Rises over the first 1/40 of the step and falls to near zero at its end.
      const double envelope = std::min(1.0, t * 40) * (1 - t);
      const size_t at = n * step + i;
      s[at] = 0.22 * std::sin(2 * std::numbers::pi * hz(notes[n]) * i / kRate) * envelope +
              0.15 * std::sin(2 * std::numbers::pi * hz(bass - 12) * i / kRate) * envelope;
    }
  }
  return s;
}

}  // namespace

std::vector<SoundFile> MakeNewGameSounds() {
  return {
      {"#SHOT.wav", Wave(Shot())},
      {"#EXPLOSION.wav", Wave(Explosion())},
      {"#ENEMY.wav", Wave(EnemyHit())},
      {"0.wav", Wave(Tune({0, 4, 7, 12, 7, 4, 0, 7, -3, 0, 4, 9, 4, 0, -3, 4}, 0))},
      {"1.wav", Wave(Tune({0, 3, 7, 10, 12, 10, 7, 3, -2, 2, 5, 9, 10, 9, 5, 2}, 0))},
      {"-1.wav", Wave(Tune({0, 7, 12, 7, 3, 7, 10, 7, -4, 3, 8, 3, -2, 5, 10, 5}, -5))},
  };
}
