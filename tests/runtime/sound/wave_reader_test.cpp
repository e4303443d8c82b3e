/*
 * Checks ReadWave against RIFF WAVE bytes assembled chunk by chunk with wave_bytes.h. Each test
 * looks at the returned PcmClip's channels, rate, samples or frame count, or checks that nothing
 * comes back. The table-driven tests loop over named cases and stream each name into the
 * assertions, so a failure reports which file broke.
 */
#include "runtime/sound/wave_reader.h"

#include <gtest/gtest.h>

#include "runtime/sound/wave_bytes.h"

namespace {

// 16-bit samples pass through unchanged, including both extremes.
TEST(WaveReader, SixteenBitStereoKeepsChannelsRateAndSamples) {
  const std::vector<uint8_t> file = WaveFile(
      {FormatChunk(2, 22050, 16), DataChunk(Samples16({100, -100, 32767, -32768}))});
  const std::optional<PcmClip> clip = ReadWave(file);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->rate, 22050);
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{100, -100, 32767, -32768}));
}

// Expected values follow (byte − 128) × 256: 128 gives 0, 0 gives −32768, 255 gives 32512 and 138
// gives 2560.
TEST(WaveReader, EightBitSamplesAreUnsignedAroundTheMiddle) {
  const std::optional<PcmClip> clip = ReadWave(
      WaveFile({FormatChunk(1, 8000, 8), DataChunk({128, 0, 255, 138})}));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples, (std::vector<int16_t>{0, -32768, 32512, 2560}));
}

// The reader must skip chunks of any length it does not use. An odd-length LIST is accepted both
// with its pad byte and without it.
TEST(WaveReader, DataIsFoundAfterOtherChunksWhateverTheirLength) {
  const std::vector<uint8_t> data = Samples16({1, 2, 3});
  const struct {
    const char* name;
    std::vector<WaveChunk> chunks;
  } cases[] = {
      {"list before data",
       {FormatChunk(1, 44100, 16), {"LIST", {'I', 'N', 'F', 'O'}}, DataChunk(data)}},
      {"odd list with its pad byte",
       {FormatChunk(1, 44100, 16), {"LIST", {1, 2, 3}}, DataChunk(data)}},
      {"odd list without pad byte",
       {FormatChunk(1, 44100, 16), {"LIST", {1, 2, 3}, false}, DataChunk(data)}},
      {"junk before the format",
       {{"JUNK", {0, 0, 0, 0}}, FormatChunk(1, 44100, 16), DataChunk(data)}},
      {"extended format block",
       {{"fmt ",
         [] {
           // An 18-byte format body whose trailing extension size is zero.
           auto b = FormatBody(1, 44100, 16);
           b.push_back(0);
           b.push_back(0);
           return b;
         }()},
        DataChunk(data)}},
  };
  for (const auto& c : cases) {
    const std::optional<PcmClip> clip = ReadWave(WaveFile(c.chunks));
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 2, 3})) << c.name;
  }
}

// Tag 0xFFFE, the extensible format. The body is the 16 plain bytes plus 24 more: extension size,
// valid bits, channel mask, then a 16-byte sub-format whose first two bytes are 1 and whose
// remaining 14 are zero.
TEST(WaveReader, ExtensibleFormatWithPcmSubFormatLoads) {
  std::vector<uint8_t> body = FormatBody(2, 48000, 16, 0xFFFE);
  PutLe(body, 22, 2);  // extension size
  PutLe(body, 16, 2);  // valid bits
  PutLe(body, 3, 4);   // channel mask
  PutLe(body, 1, 2);   // sub-format: PCM, then the rest of the GUID
  body.resize(body.size() + 14, 0);
  const std::optional<PcmClip> clip = ReadWave(
      WaveFile({{"fmt ", body}, DataChunk(Samples16({5, 6}))}));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->rate, 48000);
}

// Three stereo samples make one whole frame plus a half frame; only the whole frame is kept.
TEST(WaveReader, AnIncompleteLastFrameIsDropped) {
  const std::optional<PcmClip> clip = ReadWave(
      WaveFile({FormatChunk(2, 44100, 16), DataChunk(Samples16({1, 2, 3}))}));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Frames(), 1u);
}

// Overwrites the four little-endian bytes at offset at.
std::vector<uint8_t> WithLengthAt(std::vector<uint8_t> file, size_t at, uint32_t length) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(length >> (8 * i));
  return file;
}

// Streaming recorders cannot know the length when they start and write 0xFFFFFFFF; a cut
// file keeps the length it had. Either way the whole frames present are played.
TEST(WaveReader, DataLongerThanTheFilePlaysTheFramesPresent) {
  const std::vector<uint8_t> stereo = WaveFile(
      {FormatChunk(2, 44100, 16), DataChunk(Samples16({1, 2, 3, 4, 5, 6}))});
  // 12 bytes of RIFF header, 8 of fmt chunk header, 16 of fmt body and 4 for "data" put the data
  // length field at offset 40.
  const size_t dataLength = 12 + 8 + 16 + 4;
  // The data holds 12 bytes, three stereo frames. A claimed length of 16 is one 4-byte frame too
  // many. Dropping 3 or 1 trailing bytes breaks the last frame, leaving samples 1 to 4, while the
  // RIFF length stays stale.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<int16_t> samples;
  } cases[] = {
      {"streaming length", WithLengthAt(stereo, dataLength, 0xFFFFFFFFu), {1, 2, 3, 4, 5, 6}},
      {"length one frame too long", WithLengthAt(stereo, dataLength, 16), {1, 2, 3, 4, 5, 6}},
      {"cut inside the last frame",
       std::vector<uint8_t>(stereo.begin(), stereo.end() - 3),
       {1, 2, 3, 4}},
      {"cut inside the last sample",
       std::vector<uint8_t>(stereo.begin(), stereo.end() - 1),
       {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    const std::optional<PcmClip> clip = ReadWave(c.file);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->samples, c.samples) << c.name;
  }
}

// Every case below must give an empty optional.
TEST(WaveReader, BadFilesGiveNothing) {
  const std::vector<uint8_t> good = MonoWave(44100, {1, 2, 3, 4});
  const size_t dataLength = 12 + 8 + 16 + 4;  // where the "data" chunk keeps its length
  // Removing the last 8 bytes strips all four mono samples. With the streaming length set, no
  // whole frame is left.
  const std::vector<uint8_t> streamingWithoutFrames = WithLengthAt(
      std::vector<uint8_t>(good.begin(), good.end() - 8), dataLength, 0xFFFFFFFFu);
  // Offset 16 is the fmt chunk's length field (12 + 4). In the LIST case, offset 40 is the LIST
  // chunk's length field, because it follows a 16-byte fmt body.
  const struct {
    const char* name;
    std::vector<uint8_t> file;
  } cases[] = {
      {"format length past the end", WithLengthAt(good, 16, 0x7FFFFFFF)},
      {"streaming length, no whole frame", streamingWithoutFrames},
      {"list chunk past the end before the data",
       WithLengthAt(WaveFile({FormatChunk(1, 44100, 16), {"LIST", {1, 2}}, DataChunk({1, 2})}), 40,
                    0x7FFFFFFF)},
      {"zero channels", WaveFile({{"fmt ", FormatBody(0, 44100, 16)}, DataChunk({1, 2})})},
      {"three channels",
       WaveFile({{"fmt ", FormatBody(3, 44100, 16)}, DataChunk({1, 2, 3, 4, 5, 6})})},
      {"zero rate", WaveFile({{"fmt ", FormatBody(1, 0, 16)}, DataChunk({1, 2})})},
      {"rate beyond any player",
       WaveFile({{"fmt ", FormatBody(1, 5000000, 16)}, DataChunk({1, 2})})},
      {"floating-point format",
       WaveFile({{"fmt ", FormatBody(1, 44100, 32, 3)}, DataChunk({1, 2, 3, 4})})},
      {"ADPCM format", WaveFile({{"fmt ", FormatBody(1, 44100, 4, 2)}, DataChunk({1, 2})})},
      {"24-bit samples", WaveFile({FormatChunk(1, 44100, 24), DataChunk({1, 2, 3})})},
      {"short format block", WaveFile({{"fmt ", {1, 0, 1, 0}}, DataChunk({1, 2})})},
      {"no data chunk", WaveFile({FormatChunk(1, 44100, 16), {"LIST", {1, 2, 3, 4}}})},
      {"data before the format", WaveFile({DataChunk({1, 2}), FormatChunk(1, 44100, 16)})},
      {"empty data", WaveFile({FormatChunk(1, 44100, 16), DataChunk({})})},
      {"only the RIFF header", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"not RIFF at all", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadWave(c.file)) << c.name;
}

}  // namespace
