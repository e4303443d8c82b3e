// Sound files beyond 8- and 16-bit PCM WAV and Ogg Vorbis load and play as clips: WAV in
// 24-bit, float, mu-law, A-law and ADPCM encodings, FLAC and Ogg Opus.
#include <sndfile.h>

#include <cmath>
#include <numbers>
#include <cstring>

#include "runtime/sound/sndfile_decoder.h"
#include "runtime/sound/sound_fixture.h"
#include "runtime/sound/wave_bytes.h"

namespace {

// A sine of 441 Hz (100 frames a cycle at 44100 Hz).
std::vector<int16_t> SineSamples(int frames, int rate, double amplitude) {
  std::vector<int16_t> s(frames);
  for (int i = 0; i < frames; ++i)
    s[i] = static_cast<int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * 441.0 * i / rate)));
  return s;
}

std::vector<uint8_t> Wave24(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) PutLe(data, static_cast<uint32_t>(static_cast<int32_t>(s) * 256), 3);
  return WaveFile({{"fmt ", FormatBody(1, rate, 24)}, DataChunk(data)});
}

std::vector<uint8_t> WaveFloat(const std::vector<int16_t>& samples, int rate) {
  std::vector<uint8_t> data;
  for (int16_t s : samples) {
    const float f = static_cast<float>(s) / 32768.0f;
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutLe(data, bits, 4);
  }
  return WaveFile({{"fmt ", FormatBody(1, rate, 32, 3)}, DataChunk(data)});
}

// Encodes through libsndfile's writer into memory: the encodings with state (ADPCM, FLAC,
// Opus) that are not worth writing by hand.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  sf_count_t at = 0;
};
sf_count_t MemLength(void* d) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(d)->bytes.size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* d) {
  auto* m = static_cast<MemoryFile*>(d);
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : MemLength(d);
  m->at = base + offset;
  return m->at;
}
sf_count_t MemRead(void* into, sf_count_t count, void* d) {
  auto* m = static_cast<MemoryFile*>(d);
  const sf_count_t take = std::max<sf_count_t>(0, std::min(count, MemLength(d) - m->at));
  if (take > 0) std::memcpy(into, m->bytes.data() + m->at, static_cast<size_t>(take));
  m->at += take;
  return take;
}
sf_count_t MemWrite(const void* from, sf_count_t count, void* d) {
  auto* m = static_cast<MemoryFile*>(d);
  if (m->at + count > MemLength(d)) m->bytes.resize(static_cast<size_t>(m->at + count));
  std::memcpy(m->bytes.data() + m->at, from, static_cast<size_t>(count));
  m->at += count;
  return count;
}
sf_count_t MemTell(void* d) { return static_cast<MemoryFile*>(d)->at; }

std::vector<uint8_t> Encoded(int format, const std::vector<int16_t>& samples, int rate) {
  MemoryFile file;
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = format;
  SNDFILE* out = sf_open_virtual(&io, SFM_WRITE, &info, &file);
  if (!out) return {};
  sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(out);
  return file.bytes;
}

class SoundFiles : public SoundTest {};

// Each file is loaded, played once, and what is heard is compared with the sine it holds:
// lossless encodings sample for sample, lossy ones within their error.
TEST_F(SoundFiles, EveryCommonEncodingPlays) {
  constexpr int kFrames = 4410;
  const std::vector<int16_t> sine = SineSamples(kFrames, 44100, 12000);
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    int allowedError;  // largest difference of a heard sample from the sine
  };
  const Case cases[] = {
      {"pcm24.wav", Wave24(sine, 44100), 0},
      {"float.wav", WaveFloat(sine, 44100), 1},
      {"ima_adpcm.wav", Encoded(SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, sine, 44100), 1500},
      {"ms_adpcm.wav", Encoded(SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM, sine, 44100), 1500},
      {"ulaw.wav", Encoded(SF_FORMAT_WAV | SF_FORMAT_ULAW, sine, 44100), 400},
      {"alaw.wav", Encoded(SF_FORMAT_WAV | SF_FORMAT_ALAW, sine, 44100), 400},
      {"pcm32.wav", Encoded(SF_FORMAT_WAV | SF_FORMAT_PCM_32, sine, 44100), 0},
      {"sound.flac", Encoded(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, sine, 44100), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_FALSE(c.bytes.empty());
    ASSERT_EQ(LoadSoundClip(1, PutFile(c.file, c.bytes)), 1);
    ASSERT_EQ(StartSoundClip(1, 0), 1);
    const std::vector<int> left = LeftChannel(PullFromNow(kFrames + 100));
    int worst = 0;
    // ADPCM takes a few frames to find its step size.
    for (int i = 50; i < kFrames; ++i) worst = std::max(worst, std::abs(left[i] - sine[i]));
    EXPECT_LE(worst, c.allowedError);
    // ADPCM fills its last block up with near silence.
    EXPECT_LE(std::abs(left[kFrames + 50]), c.allowedError / 100) << "the clip ends with the file";
    FreeSoundClip(1);
  }
}

// Opus decodes at 48000 Hz and leads in with its pre-skip: the heard sine is as loud as the
// one encoded.
TEST_F(SoundFiles, OggOpusPlays) {
  const std::vector<int16_t> sine = SineSamples(48000 / 5, 48000, 12000);
  const std::vector<uint8_t> opus = Encoded(SF_FORMAT_OGG | SF_FORMAT_OPUS, sine, 48000);
  ASSERT_FALSE(opus.empty());
  ASSERT_EQ(LoadSoundClip(1, PutFile("sound.opus", opus)), 1);
  ASSERT_EQ(StartSoundClip(1, 0), 1);
  const std::vector<int16_t> heard = PullFromNow(44100 / 5);
  EXPECT_NEAR(Loudness(heard, 0.05, 0.15), 12000 / std::sqrt(2.0), 1500);
}

TEST(SoundFileDecoder, RefusesWhatIsNoSoundItCanPlay) {
  EXPECT_FALSE(DecodeSoundFile({}).has_value());
  const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  EXPECT_FALSE(DecodeSoundFile(text).has_value());
  // Three channels: the mixer plays mono and stereo only.
  std::vector<uint8_t> data(3 * 2 * 10, 0);
  EXPECT_FALSE(DecodeSoundFile(WaveFile({{"fmt ", FormatBody(3, 44100, 16, 1)}, DataChunk(data)}))
                   .has_value());
  // Float samples beyond full scale stop at the 16-bit limits; a NaN is silence.
  std::vector<uint8_t> floats;
  for (float f : {2.0f, -3.0f, std::nanf(""), 0.5f}) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutLe(floats, bits, 4);
  }
  const auto loud = DecodeSoundFile(
      WaveFile({{"fmt ", FormatBody(1, 44100, 32, 3)}, DataChunk(floats)}));
  ASSERT_TRUE(loud.has_value());
  EXPECT_EQ(loud->samples, (std::vector<int16_t>{32767, -32768, 0, 16384}));
  // The decoded bytes stop at the limit, on a whole frame.
  const std::vector<uint8_t> flac = Encoded(SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
                                            SineSamples(1000, 44100, 1000), 44100);
  const auto cut = DecodeSoundFile(flac, 301);
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->samples.size(), 150u);
}

}  // namespace
