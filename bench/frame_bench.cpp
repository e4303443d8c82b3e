// The game's own frames as the benchmark. The shipped game runs off-screen on a scratch copy
// of demo/ at 1920 x 1080, 2560 x 1440 and 3840 x 2160; a few frames of the title, sector 1
// and sector 2 are recorded as the quad batches the rasterizer received (with copies of the
// images they read). Each size's frames are then replayed through our rasterizer and,
// quad for quad, through pixman (PIXMAN_OP_OVER or ADD with a solid mask for the vertex
// alpha, an affine transform for scaled and turned quads), once with the nearest filter and
// once with bilinear filtering (the game with G held), and a plain copy of one frame is
// the floor. After the usual table it prints per size: our time per frame, pixman's, and
// ours divided by the frame copy (wall clock, the best of the repetitions), and the CPU time
// per frame of all threads, which says more on a busy machine. At the first size it also
// replays a made-up scene of 20,000 small sprites and prints its own summary.
//
//   build/bench/bench/frame_bench [--benchmark_filter=...]
//   build/bench/bench/frame_bench --frame_digests [--benchmark_filter=1920x1080]
//   build/bench/bench/frame_bench --benchmark_filter='sprites|dots'   (the made-up scenes alone)
#include <benchmark/benchmark.h>
#include <pixman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "engine/startup.h"
#include "runtime/base/services.h"
#include "runtime/draw/quad_bands.h"
#include "runtime/draw/quad_draw.h"
#include "runtime/draw/quads.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"
#include "state/engine_state.h"

namespace {

struct Size {
  int width, height;
};
const Size kSizes[] = {{1920, 1080}, {2560, 1440}, {3840, 2160}};

struct Level {
  const char* name;
  int number;
};
const Level kLevels[] = {{"title", 0}, {"sector1", 1}, {"sector2", 2}};
// Passes run per level, and those recorded: past the opening banner and spread out.
constexpr int kPassesPerLevel = 260;
const int kRecordedPasses[] = {100, 180, 259};

using Batch = std::vector<QuadDraw>;
struct Frame {
  std::vector<Batch> batches;
};

// Every recorded frame of one size, with the images its draws read.
struct Recording {
  Size size{};
  std::map<std::string, std::vector<Frame>> levels;
  // Engine's image -> our copies. An image freed while recording may leave its address to
  // another, so each copy made there is kept with the texels it holds.
  std::map<const Image*, std::vector<std::shared_ptr<Image>>> images;
};

std::vector<Recording>& Recordings() {
  static std::vector<Recording> recordings;
  return recordings;
}

Frame* capturing = nullptr;

void CaptureBatch(const QuadDraw* draws, size_t count, const Framebuffer&) {
  if (capturing) capturing->batches.emplace_back(draws, draws + count);
}

// The draws of the frame read our copies of the images, which outlive the engine's.
void KeepImages(Frame& frame, Recording& recording) {
  auto same = [](const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.alphaChannel == b.alphaChannel &&
           a.pixels.size() == b.pixels.size() &&
           (a.pixels.SharesBlockWith(b.pixels) ||
            std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin()));
  };
  for (Batch& batch : frame.batches)
    for (QuadDraw& draw : batch) {
      std::vector<std::shared_ptr<Image>>& copies = recording.images[draw.image];
      auto found = std::find_if(
          copies.begin(), copies.end(),
          [&](const std::shared_ptr<Image>& copy) { return same(*copy, *draw.image); });
      if (found == copies.end())
        found = copies.insert(copies.end(), std::make_shared<Image>(*draw.image));
      draw.image = found->get();
    }
}

// Sets the value of keyed record KEY in a configuration file ("KEY", "{", value, "}").
void SetRecord(const std::filesystem::path& file, const std::string& key,
               const std::string& value) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    std::string name = lines[i];
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (name == key) lines[i + 2] = value + "\r";
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
}

void Record(const std::filesystem::path& demo, const Size& size, bool levels) {
  const std::filesystem::path game = std::filesystem::temp_directory_path() /
                                     ("orbix-frame-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(game);
  std::filesystem::copy(demo, game, std::filesystem::copy_options::recursive);
  SetRecord(game / "_DATA" / "app.txt", "WINDOWMODE", "1");
  SetRecord(game / "_DATA" / "app.txt", "WIDTH", std::to_string(size.width));
  SetRecord(game / "_DATA" / "app.txt", "HEIGHT", std::to_string(size.height));
  std::filesystem::current_path(game);

  Recording recording;
  recording.size = size;
  // The same frames on every run and every machine: their digests are compared.
  SeedRandom(1);
  PrepareEngine();
  if (BackBuffer().width != size.width || BackBuffer().height != size.height)
    std::fprintf(stderr, "the game opened %d x %d, not %d x %d\n", BackBuffer().width,
                 BackBuffer().height, size.width, size.height);
  recording.size = {BackBuffer().width, BackBuffer().height};
  WatchBandBatches(CaptureBatch);
  for (const Level& level : kLevels) {
    if (!levels) break;
    engine.flow.currentLevel = level.number;
    std::vector<Frame>& frames = recording.levels[level.name];
    for (int pass = 0; pass < kPassesPerLevel; ++pass) {
      const bool keep = std::find(std::begin(kRecordedPasses), std::end(kRecordedPasses), pass) !=
                        std::end(kRecordedPasses);
      Frame frame;
      capturing = keep ? &frame : nullptr;
      RunMainLoopPass();
      capturing = nullptr;
      if (keep) {
        KeepImages(frame, recording);
        frames.push_back(std::move(frame));
      }
    }
  }
  WatchBandBatches(nullptr);
  std::filesystem::current_path(demo.parent_path());
  std::filesystem::remove_all(game);
  Recordings().push_back(std::move(recording));
}

// CPU time of every thread of the process so far, in seconds: with other work on the
// machine the wall clock says little, the CPU time spent per frame much more.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void CountFrames(benchmark::State& state, size_t frames, double cpuStart) {
  state.counters["frames"] = static_cast<double>(frames);
  const double perFrame = static_cast<double>(state.iterations()) * static_cast<double>(frames);
  state.counters["cpu_ms_per_frame"] = perFrame > 0
                                           ? (ProcessCpuSeconds() - cpuStart) * 1e3 / perFrame
                                           : 0;
}

size_t DrawCount(const std::vector<Frame>& frames) {
  size_t n = 0;
  for (const Frame& f : frames)
    for (const Batch& b : f.batches) n += b.size();
  return n;
}

// A scene of many small sprites at the first size: kSprites quads of 8 to 32 pixels from a few
// pictures (opaque, keyed and with an alpha channel), with mixed blend pairs, a third of them
// off the frame. "dots" is the same batch with every quad drawn at one pixel: what is left is
// the cost per quad, and dots / sprites the share of the frame spent per quad rather than per
// pixel.
constexpr int kSprites = 20000;
constexpr int kFirstSpriteImage = 9000;

void RecordSprites(Recording& recording, int dotSize, const char* name) {
  std::mt19937 random(99);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::vector<int> quads;
  for (int k = 0; k < 12; ++k) {
    auto image = std::make_unique<Image>();
    image->width = image->height = 8 << (k % 3);
    image->mode = 5;
    image->alphaChannel = k % 4 == 3;
    image->pixels.assign(static_cast<size_t>(image->width) * image->height, 0);
    for (uint32_t& texel : image->pixels) {
      const uint32_t alpha = image->alphaChannel ? uniform(0, 255) : (uniform(0, 5) == 0 ? 0 : 255);
      texel = alpha << 24 | static_cast<uint32_t>(uniform(0, 0xFFFFFF));
    }
    StoreImage(kFirstSpriteImage + k, std::move(image));
    quads.push_back(MakeQuad(-1, kFirstSpriteImage + k));
  }
  const int blends[][2] = {{5, 6}, {5, 6}, {5, 2}, {2, 2}, {13, 2}, {6, 9}};
  const int w = recording.size.width, h = recording.size.height;
  Frame frame;
  capturing = &frame;
  WatchBandBatches(CaptureBatch);
  BeginQuadBatch();
  for (int i = 0; i < kSprites; ++i) {
    const int quad = quads[uniform(0, static_cast<int>(quads.size()) - 1)];
    const int side = dotSize > 0 ? dotSize : uniform(8, 32);
    const auto& blend = blends[uniform(0, 5)];
    SetQuadBlend(blend[0], blend[1]);
    ResizeQuad(quad, side, side);
    const bool off = i % 3 == 0;
    const int x = off ? (uniform(0, 1) ? -side - uniform(1, 400) : w + uniform(0, 400))
                      : uniform(-side / 2, w - 1);
    const int y = off ? uniform(-200, h + 200) : uniform(-side / 2, h - 1);
    DrawQuad(quad, x, y, uniform(96, 255));
  }
  EndQuadBatch();
  WatchBandBatches(nullptr);
  capturing = nullptr;
  KeepImages(frame, recording);
  recording.levels[name].push_back(std::move(frame));
  for (int quad : quads) FreeQuad(quad);
}

// ---- our rasterizer ----

void ReplayOurs(benchmark::State& state, const Recording* recording,
                const std::vector<Frame>* frames, bool bilinear) {
  Framebuffer frame;
  frame.width = recording->size.width;
  frame.height = recording->size.height;
  frame.pixels.assign(static_cast<size_t>(frame.width) * frame.height, 0);
  std::vector<Frame> replayed = *frames;
  for (Frame& f : replayed)
    for (Batch& b : f.batches)
      for (QuadDraw& d : b) d.bilinear = d.bilinear || bilinear;
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    for (const Frame& f : replayed)
      for (const Batch& b : f.batches) RasterizeInBands(b.data(), b.size(), frame);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  CountFrames(state, frames->size(), cpuStart);
  state.counters["quads"] = static_cast<double>(DrawCount(*frames));
}

// ---- pixman ----

struct PixmanImages {
  std::map<const Image*, pixman_image_t*> images;
  ~PixmanImages() {
    for (auto& [image, picture] : images) pixman_image_unref(picture);
  }
  // Premultiplied a8r8g8b8 (keyed texels transparent), or x8r8g8b8 when every texel is opaque.
  pixman_image_t* For(const Image* image) {
    auto found = images.find(image);
    if (found != images.end()) return found->second;
    bool opaque = true;
    for (uint32_t t : image->pixels) opaque = opaque && (t >> 24) == 0xFF;
    pixman_image_t* picture = pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8,
                                                       image->width, image->height, nullptr,
                                                       image->width * 4);
    uint32_t* bits = pixman_image_get_data(picture);
    for (size_t i = 0; i < image->pixels.size(); ++i) {
      uint32_t t = image->pixels[i], a = t >> 24;
      auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
      bits[i] = a << 24 | mul((t >> 16) & 0xFF) << 16 | mul((t >> 8) & 0xFF) << 8 | mul(t & 0xFF);
    }
    images.emplace(image, picture);
    return picture;
  }
};

// One draw as pixman sees it: the source with its transform and filter, the mask, the
// operator and the rectangle of the frame it covers.
struct PixmanDraw {
  pixman_image_t* source;
  pixman_transform_t transform;
  bool bilinear;
  pixman_op_t op;
  int maskAlpha;  // 255: no mask
  int x, y, width, height;
};

// The affine map from frame positions to texels that takes corners 0, 1 and 2 of the quad
// to their texture coordinates; pixman samples at pixel centres (+0.5), ours at integers.
pixman_transform_t FrameToTexels(const QuadDraw& d) {
  const QuadCorners& c = d.corners;
  const double W = d.image->width, H = d.image->height;
  const double ax = c[1].x - c[0].x, ay = c[1].y - c[0].y, bx = c[2].x - c[0].x,
               by = c[2].y - c[0].y;
  const double su = (c[1].u - c[0].u) * W, sv = (c[2].u - c[0].u) * W;
  const double tu = (c[1].v - c[0].v) * H, tv = (c[2].v - c[0].v) * H;
  const double det = ax * by - bx * ay;
  pixman_f_transform_t f;
  pixman_f_transform_init_identity(&f);
  if (det != 0) {
    // Texel = M (p - p0) + t0 with M taking (a, b) to the texel steps.
    const double m00 = (su * by - sv * ay) / det, m01 = (sv * ax - su * bx) / det;
    const double m10 = (tu * by - tv * ay) / det, m11 = (tv * ax - tu * bx) / det;
    const double ox = c[0].x + 0.5, oy = c[0].y + 0.5;
    f.m[0][0] = m00;
    f.m[0][1] = m01;
    f.m[0][2] = c[0].u * W - m00 * ox - m01 * oy;
    f.m[1][0] = m10;
    f.m[1][1] = m11;
    f.m[1][2] = c[0].v * H - m10 * ox - m11 * oy;
  }
  pixman_transform_t t;
  pixman_transform_from_pixman_f_transform(&t, &f);
  return t;
}

std::vector<std::vector<PixmanDraw>> PixmanFrames(const Recording& recording,
                                                  const std::vector<Frame>& frames,
                                                  PixmanImages& pictures, bool bilinear) {
  std::vector<std::vector<PixmanDraw>> out;
  for (const Frame& f : frames) {
    std::vector<PixmanDraw> draws;
    for (const Batch& b : f.batches)
      for (const QuadDraw& d : b) {
        if (d.top >= d.bottom) continue;
        float minX = d.corners[0].x, maxX = minX;
        for (const QuadVertex& v : d.corners) {
          minX = std::min(minX, v.x);
          maxX = std::max(maxX, v.x);
        }
        const int left = std::max(0, static_cast<int>(std::ceil(minX)));
        const int right = std::min(recording.size.width, static_cast<int>(std::ceil(maxX)));
        if (left >= right) continue;
        PixmanDraw p{pictures.For(d.image),
                     FrameToTexels(d),
                     d.bilinear || bilinear,
                     PIXMAN_OP_OVER,
                     255,
                     left,
                     d.top,
                     right - left,
                     d.bottom - d.top};
        switch (d.blend.kind) {
          case SpanBlendKind::kConstant:
            if (d.blend.sourceWeight == 255 && d.blend.destinationWeight == 255) {
              p.op = PIXMAN_OP_ADD;
            } else {
              p.maskAlpha = d.blend.sourceWeight;
            }
            break;
          case SpanBlendKind::kAlphaOver:
          case SpanBlendKind::kGeneral: p.maskAlpha = d.blend.vertexAlpha; break;
          default: break;
        }
        draws.push_back(p);
      }
    out.push_back(std::move(draws));
  }
  return out;
}

void ReplayPixman(benchmark::State& state, const Recording* recording,
                  const std::vector<Frame>* frames, bool bilinear) {
  PixmanImages pictures;
  const auto replayed = PixmanFrames(*recording, *frames, pictures, bilinear);
  pixman_image_t* target = pixman_image_create_bits(PIXMAN_x8r8g8b8, recording->size.width,
                                                    recording->size.height, nullptr,
                                                    recording->size.width * 4);
  std::map<int, pixman_image_t*> masks;
  for (const auto& f : replayed)
    for (const PixmanDraw& d : f)
      if (d.maskAlpha != 255 && !masks.count(d.maskAlpha)) {
        pixman_color_t colour = {0, 0, 0, static_cast<uint16_t>(d.maskAlpha * 257)};
        masks[d.maskAlpha] = pixman_image_create_solid_fill(&colour);
      }
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    for (const auto& f : replayed)
      for (const PixmanDraw& d : f) {
        pixman_image_set_transform(d.source, &d.transform);
        pixman_image_set_filter(
            d.source, d.bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_composite32(d.op, d.source, d.maskAlpha == 255 ? nullptr : masks[d.maskAlpha],
                                 target, d.x, d.y, 0, 0, d.x, d.y, d.width, d.height);
      }
    benchmark::DoNotOptimize(pixman_image_get_data(target));
  }
  CountFrames(state, frames->size(), cpuStart);
  for (auto& [alpha, mask] : masks) pixman_image_unref(mask);
  pixman_image_unref(target);
}

void PlainFrameCopy(benchmark::State& state, Size size) {
  std::vector<uint32_t> from(static_cast<size_t>(size.width) * size.height, 0x123456);
  std::vector<uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
  }
}

std::string SizeName(const Size& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Keeps the best wall-clock time per frame of each benchmark over its repetitions.
class FrameReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto frames = run.counters.find("frames");
      if (frames != run.counters.end() && frames->second.value > 0)
        perIteration /= frames->second.value;
      auto [entry, added] = seconds_.emplace(run.run_name.function_name, perIteration);
      if (!added) entry->second = std::min(entry->second, perIteration);
      auto cpu = run.counters.find("cpu_ms_per_frame");
      if (cpu != run.counters.end()) {
        auto [c, fresh] = cpuSeconds_.emplace(run.run_name.function_name, cpu->second.value / 1e3);
        if (!fresh) c->second = std::min(c->second, cpu->second.value / 1e3);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintSprites() const {
    const std::string s = SizeName(Recordings().front().size);
    std::printf("\n%d small sprites at %s, per frame:\n", kSprites, s.c_str());
    std::printf("  %-9s %10s %10s %8s %12s %12s %15s\n", "filter", "ours ms", "pixman ms",
                "ours/px", "dots ours", "dots pixman", "per-quad share");
    for (const char* filter : {"nearest", "bilinear"}) {
      const double ours = Seconds("Ours/" + s + "/sprites/" + filter);
      const double theirs = Seconds("Pixman/" + s + "/sprites/" + filter);
      const double dots = Seconds("Ours/" + s + "/dots/" + filter);
      const double theirDots = Seconds("Pixman/" + s + "/dots/" + filter);
      if (ours <= 0 || theirs <= 0) continue;
      std::printf("  %-9s %10.3f %10.3f %8.2f %12.3f %12.3f %14.0f%%\n", filter, ours * 1e3,
                  theirs * 1e3, ours / theirs, dots * 1e3, theirDots * 1e3,
                  dots > 0 ? 100 * dots / ours : 0.0);
    }
  }

  void PrintSummary() const {
    std::printf("\nper frame, mean over the title, sector 1 and sector 2 (ours on %d threads):\n",
                BandThreads());
    std::printf("  %-10s %-9s %10s %10s %8s %10s %9s %12s %12s\n", "size", "filter", "ours ms",
                "pixman ms", "ours/px", "copy ms", "ours/copy", "ours cpu ms", "pixman cpu");
    for (const Size& size : kSizes) {
      const std::string s = SizeName(size);
      const double copy = Seconds("Copy/" + s);
      for (const char* filter : {"nearest", "bilinear"}) {
        double ours = 0, theirs = 0, oursCpu = 0, theirsCpu = 0;
        int levels = 0;
        for (const Level& level : kLevels) {
          const std::string tail = "/" + s + "/" + level.name + "/" + filter;
          const double o = Seconds("Ours" + tail), p = Seconds("Pixman" + tail);
          if (o > 0 && p > 0) {
            ours += o;
            theirs += p;
            oursCpu += Cpu("Ours" + tail);
            theirsCpu += Cpu("Pixman" + tail);
            ++levels;
          }
        }
        if (levels == 0) continue;
        ours /= levels;
        theirs /= levels;
        std::printf("  %-10s %-9s %10.3f %10.3f %8.2f %10.3f %9.2f %12.3f %12.3f\n", s.c_str(),
                    filter, ours * 1e3, theirs * 1e3, ours / theirs, copy * 1e3,
                    copy > 0 ? ours / copy : 0.0, oursCpu / levels * 1e3, theirsCpu / levels * 1e3);
      }
    }
  }

 private:
  double Seconds(const std::string& name) const {
    auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }
  double Cpu(const std::string& name) const {
    auto found = cpuSeconds_.find(name);
    return found == cpuSeconds_.end() ? 0 : found->second;
  }
  std::map<std::string, double> seconds_;
  std::map<std::string, double> cpuSeconds_;
};

// Instead of timing: a digest of the pixels our rasterizer draws for every recorded frame, one
// line each, drawn on a cleared frame. Builds for other processors and with other vector paths
// must print the same lines.
void PrintFrameDigests() {
  for (const Recording& r : Recordings()) {
    for (const auto& [level, frames] : r.levels) {
      for (bool bilinear : {false, true}) {
        for (size_t i = 0; i < frames.size(); ++i) {
          Framebuffer frame;
          frame.width = r.size.width;
          frame.height = r.size.height;
          frame.pixels.assign(static_cast<size_t>(frame.width) * frame.height, 0);
          for (Batch batch : frames[i].batches) {
            for (QuadDraw& d : batch) d.bilinear = d.bilinear || bilinear;
            RasterizeInBands(batch.data(), batch.size(), frame);
          }
          uint64_t digest = 14695981039346656037ull;  // FNV-1a over the pixels' bytes
          for (uint32_t pixel : frame.pixels)
            for (int shift = 0; shift < 32; shift += 8)
              digest = (digest ^ ((pixel >> shift) & 0xFF)) * 1099511628211ull;
          std::printf("%s %s %s %zu %016llx\n", SizeName(r.size).c_str(), level.c_str(),
                      bilinear ? "bilinear" : "nearest", i,
                      static_cast<unsigned long long>(digest));
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A filter that names sizes ("2560x1440") records only those: recording takes a while.
  std::string filter;
  bool digests = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark_filter=", 19) == 0) filter = argv[i] + 19;
    if (std::strcmp(argv[i], "--frame_digests") == 0) digests = true;
  }
  auto wanted = [&](const Size& size) {
    bool anySize = false;
    for (const Size& s : kSizes) anySize = anySize || filter.find(SizeName(s)) != std::string::npos;
    return !anySize || filter.find(SizeName(size)) != std::string::npos;
  };
  // A filter that names the made-up scenes and no level ("sprites|dots") skips playing the
  // game's levels: the scenes need only its screen.
  bool namesLevel = false;
  for (const Level& level : kLevels)
    namesLevel = namesLevel || filter.find(level.name) != std::string::npos;
  const bool onlyScenes = !digests && !namesLevel &&
                          (filter.find("sprites") != std::string::npos ||
                           filter.find("dots") != std::string::npos);
  benchmark::Initialize(&argc, argv);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path demo = std::filesystem::path(ORBIX_SOURCE_DIR) / "demo";
  for (const Size& size : kSizes) {
    if (!wanted(size)) continue;
    std::fprintf(stderr, "recording the game's frames at %s\n", SizeName(size).c_str());
    Record(demo, size, !onlyScenes);
    if (Recordings().size() == 1) {
      RecordSprites(Recordings().back(), 0, "sprites");
      RecordSprites(Recordings().back(), 1, "dots");
    }
  }
  if (digests) {
    PrintFrameDigests();
    std::fflush(stdout);
    std::_Exit(0);
  }
  for (const Recording& r : Recordings()) {
    const std::string s = SizeName(r.size);
    for (const auto& [level, frames] : r.levels) {
      for (bool bilinear : {false, true}) {
        const std::string tail = "/" + s + "/" + level + (bilinear ? "/bilinear" : "/nearest");
        benchmark::RegisterBenchmark(("Ours" + tail).c_str(), ReplayOurs, &r, &frames, bilinear)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Pixman" + tail).c_str(), ReplayPixman, &r, &frames, bilinear)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
      }
    }
    benchmark::RegisterBenchmark(("Copy/" + s).c_str(), PlainFrameCopy, r.size)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
  FrameReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  if (!Recordings().empty()) reporter.PrintSprites();
  benchmark::Shutdown();
  // The engine's services (sound, screen) are not wound down one by one.
  std::fflush(stdout);
  std::_Exit(0);
}
