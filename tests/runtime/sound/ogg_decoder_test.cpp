/*
 * Checks DecodeOggVorbis on streams that VorbisEncoder makes at run time. Every test except the
 * last is skipped when libvorbisenc.so.2 cannot be loaded. Decoded clips are checked for channels,
 * rate, frame count, loudness and zero crossings, and for the cut a byte limit makes. Corrupt,
 * truncated or foreign input must give an empty optional.
 */
#include "runtime/sound/ogg_decoder.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/sound/vorbis_encoding.h"

namespace {

class OggDecoder : public testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp skips the test body as well.
    if (!encoder_.Available()) GTEST_SKIP() << "libvorbisenc.so.2 is not installed";
  }
  VorbisEncoder encoder_;
};

TEST_F(OggDecoder, DecodesEveryFrameAtTheFileRate) {
  const struct {
    int channels, rate, frames;
  } cases[] = {{1, 22050, 22050}, {2, 44100, 30000}, {1, 8000, 777}};
  for (const auto& c : cases) {
    const std::optional<PcmClip> clip = DecodeOggVorbis(
        encoder_.Encode(c.channels, c.rate, SineFrames(c.channels, c.rate, c.frames, 440)));
    ASSERT_TRUE(clip) << c.rate;
    EXPECT_EQ(clip->channels, c.channels);
    EXPECT_EQ(clip->rate, c.rate);
    EXPECT_EQ(clip->Frames(), static_cast<size_t>(c.frames));
  }
}

TEST_F(OggDecoder, KeepsTheToneItWasGiven) {
  const std::optional<PcmClip> clip = DecodeOggVorbis(
      encoder_.Encode(1, 44100, SineFrames(1, 44100, 44100, 441)));
  ASSERT_TRUE(clip);
  // A sine of amplitude 0.5 has a root mean square of 0.5 / sqrt(2) of full scale.
  double sum = 0;
  int crossings = 0;
  for (size_t i = 0; i < clip->samples.size(); ++i) {
    sum += static_cast<double>(clip->samples[i]) * clip->samples[i];
    // A sign change between neighbouring samples is a zero crossing. A 441 Hz sine crosses zero
    // twice a cycle, so about 882 times in this one second.
    if (i > 0 && (clip->samples[i - 1] < 0) != (clip->samples[i] < 0)) ++crossings;
  }
  // That is about 11585. The tolerance of 500 covers the error of lossy coding.
  EXPECT_NEAR(std::sqrt(sum / clip->samples.size()), 32767 * 0.5 / std::sqrt(2.0), 500);
  EXPECT_NEAR(crossings, 2 * 441, 10);
}

TEST_F(OggDecoder, CutsOffAtTheByteLimitOnAWholeFrame) {
  const std::vector<uint8_t> mono = encoder_.Encode(1, 44100, SineFrames(1, 44100, 20000, 440));
  const std::vector<uint8_t> stereo = encoder_.Encode(2, 44100, SineFrames(2, 44100, 20000, 440));
  const std::optional<PcmClip> full = DecodeOggVorbis(mono);
  // The limit counts bytes of 16-bit samples, so 10000 bytes are 5000 mono samples.
  const std::optional<PcmClip> cut = DecodeOggVorbis(mono, 10000);
  // 10002 bytes are 5001 samples. A stereo frame needs two, so the cut rounds down to 2500 whole
  // frames.
  const std::optional<PcmClip> cutStereo = DecodeOggVorbis(stereo, 10002);
  ASSERT_TRUE(full && cut && cutStereo);
  EXPECT_EQ(cut->samples.size(), 5000u);
  // The cut must be the start of the full decode, sample for sample.
  EXPECT_TRUE(std::equal(cut->samples.begin(), cut->samples.end(), full->samples.begin()));
  EXPECT_EQ(cutStereo->Frames(), 2500u);
}

TEST_F(OggDecoder, BadStreamsGiveNothingWithoutCrashing) {
  const std::vector<uint8_t> good = encoder_.Encode(2, 44100, SineFrames(2, 44100, 44100, 440));
  std::vector<uint8_t> scrambled = good;
  // Bits are flipped in every seventh byte from a third of the way in, so the damage lies past the
  // stream's opening bytes.
  for (size_t i = scrambled.size() / 3; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5A;
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"capture pattern only", {'O', 'g', 'g', 'S'}},
      {"cut inside the headers", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
      {"cut inside the audio", std::vector<uint8_t>(good.begin(), good.end() - good.size() / 10)},
      {"audio scrambled", scrambled},
      {"not Ogg", std::vector<uint8_t>(4096, 0x55)},
  };
  for (const auto& c : cases) EXPECT_FALSE(DecodeOggVorbis(c.file)) << c.name;
}

// The library would hunt through leading bytes for a page, and leaks a little when it
// gives up; a sound file starts with its first page.
TEST_F(OggDecoder, OnlyStreamsStartingWithAnOggPageAreDecoded) {
  const std::vector<uint8_t> good = encoder_.Encode(1, 22050, SineFrames(1, 22050, 2205, 440));
  std::vector<uint8_t> prefixed(100, 0x55);
  prefixed.insert(prefixed.end(), good.begin(), good.end());
  std::vector<uint8_t> wave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  wave.insert(wave.end(), good.begin(), good.end());
  EXPECT_TRUE(DecodeOggVorbis(good));
  // 100 bytes in front of a valid first page are enough to refuse the stream.
  EXPECT_FALSE(DecodeOggVorbis(prefixed));
  // A RIFF header in front of the Ogg data is refused too.
  EXPECT_FALSE(DecodeOggVorbis(wave));
}

// An empty file's bytes have no address: nothing may copy from it (undefined behaviour
// that a sanitizer build reports).
TEST(OggDecoderInput, AnEmptyFileGivesNothing) {
  EXPECT_FALSE(DecodeOggVorbis(std::span<const uint8_t>()));
}

}  // namespace
