/*
 * VorbisEncoder keeps the encoder library open for its lifetime. Encode looks up each libvorbis
 * and libogg function by name on every call, then runs the usual encoding pipeline, collecting
 * every page into one byte vector: the three header packets are flushed onto pages first, the
 * interleaved samples go in 1024-frame blocks, and each finished block becomes packets and then
 * pages. An end-of-stream mark then flushes whatever is left. SineFrames builds input in the
 * interleaved layout Encode reads, and Encode expects Available to be true.
 */
#pragma once
// Ogg Vorbis files encoded by the test. The program itself only decodes, so the encoder
// library is opened at run time rather than linked: the tests need nothing beyond what the
// program links, and the shared libvorbisenc that libvorbis-dev installs is enough.
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <vector>

#include "support/test_system.h"

class VorbisEncoder {
 public:
  VorbisEncoder() : library_(OpenVorbisEncoderLibrary()) {}
  // The handle is closed only if it was opened, so a failed open needs no cleanup.
  ~VorbisEncoder() {
    if (library_) CloseLibrary(library_);
  }
  // Copying is deleted so that two objects never close the same handle.
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  bool Available() const { return library_ != nullptr; }

  // An Ogg Vorbis file of the frames (left and right interleaved when stereo), scaled from
  // -1..1, at the rate.
  std::vector<uint8_t> Encode(int channels, int rate, const std::vector<float>& frames) {
// Declares a local with the function's own name and exact pointer type, taken from the headers, so
// the calls below read like direct calls to the library.
#define ORBIX_VORBIS(name) \
  auto name = reinterpret_cast<decltype(&::name)>(LibraryFunction(library_, #name))
    ORBIX_VORBIS(vorbis_info_init);
    ORBIX_VORBIS(vorbis_encode_init_vbr);
    ORBIX_VORBIS(vorbis_comment_init);
    ORBIX_VORBIS(vorbis_analysis_init);
    ORBIX_VORBIS(vorbis_block_init);
    ORBIX_VORBIS(vorbis_analysis_headerout);
    ORBIX_VORBIS(vorbis_analysis_buffer);
    ORBIX_VORBIS(vorbis_analysis_wrote);
    ORBIX_VORBIS(vorbis_analysis_blockout);
    ORBIX_VORBIS(vorbis_analysis);
    ORBIX_VORBIS(vorbis_bitrate_addblock);
    ORBIX_VORBIS(vorbis_bitrate_flushpacket);
    ORBIX_VORBIS(vorbis_block_clear);
    ORBIX_VORBIS(vorbis_dsp_clear);
    ORBIX_VORBIS(vorbis_comment_clear);
    ORBIX_VORBIS(vorbis_info_clear);
    ORBIX_VORBIS(ogg_stream_init);
    ORBIX_VORBIS(ogg_stream_packetin);
    ORBIX_VORBIS(ogg_stream_flush);
    ORBIX_VORBIS(ogg_stream_pageout);
    ORBIX_VORBIS(ogg_stream_clear);
#undef ORBIX_VORBIS
    std::vector<uint8_t> file;
    // An Ogg page is written as its header bytes followed by its body bytes.
    auto appendPage = [&](const ogg_page& page) {
      file.insert(file.end(), page.header, page.header + page.header_len);
      file.insert(file.end(), page.body, page.body + page.body_len);
    };

    vorbis_info info;
    vorbis_info_init(&info);
    // Variable bitrate at quality 0.4 on libvorbis's -0.1 to 1 scale; if the channel count and
    // rate are refused, an empty vector is returned.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
      vorbis_info_clear(&info);
      return file;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet identification, comments, setup;
    // The identification, comment and setup headers are flushed at once, so they sit on pages
    // ahead of any audio.
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &setup);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &setup);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page);

    // Drains everything the analysis has made ready. pageout emits only full pages, so partial
    // data waits for the next call or for the final flush.
    auto encodeWritten = [&] {
      while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
          ogg_stream_packetin(&stream, &packet);
          while (ogg_stream_pageout(&stream, &page) != 0) appendPage(page);
        }
      }
    };
    // An incomplete last frame is truncated: 5 floats in stereo give 2 frames.
    const long frameCount = static_cast<long>(frames.size() / channels);
    constexpr long kBlock = 1024;
    // 2500 frames are fed as blocks of 1024, 1024 and 452.
    for (long start = 0; start < frameCount; start += kBlock) {
      const long count = std::min(kBlock, frameCount - start);
      // The buffer is planar, one array per channel, so this loop de-interleaves the input.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (long i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = frames[(start + i) * channels + c];
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      encodeWritten();
    }
    // After the end mark, encodeWritten drains the final blocks, and the last flush writes the
    // remaining partial page.
    vorbis_analysis_wrote(&dsp, 0);  // end of stream
    encodeWritten();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
  }

 private:
  void* library_;
};

// A sine tone of the frequency, at amplitude 0.5, in every channel.
inline std::vector<float> SineFrames(int channels, int rate, int frameCount, double frequency) {
  // Sample i is 0.5·sin(2π·f·i/rate); at 441 Hz and 44100 Hz one period spans 100 frames.
  std::vector<float> frames(static_cast<size_t>(frameCount) * channels);
  for (int i = 0; i < frameCount; ++i)
    for (int c = 0; c < channels; ++c)
      frames[static_cast<size_t>(i) * channels + c] = static_cast<float>(
          0.5 * std::sin(2 * std::numbers::pi * frequency * i / rate));
  return frames;
}
