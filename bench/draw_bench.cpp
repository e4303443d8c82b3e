// Our quad rasterizer against pixman on a 1920 x 1080 frame, case by case:
//   (a) 200 unturned 64 x 64 sprites with alpha, at image size
//   (b) one opaque full-screen background at image size
//   (c) one full-screen background drawn at 1.5 times its image size
//   (d) 200 64 x 64 sprites turned by 30 degrees
//   (e) a whole frame: (b), 4 translucent full-screen layers, then (a)
// pixman composites with PIXMAN_OP_OVER and the nearest filter, with an affine transform
// where the picture is scaled or turned. After the usual table it prints our time divided
// by pixman's per case, and (b) divided by a plain copy of the frame.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/draw/quads.h"
#include "runtime/screen/framebuffer.h"
#include "runtime/screen/image_store.h"

namespace {

// The frame's 1920 x 1080 = 2,073,600 pixels are shared by both renderers, the frame copy and
// every scene built below.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSprites = 200;
constexpr int kSpriteSize = 64;
constexpr int kLayers = 4;
// Weight of each translucent layer. Here it is on the 8-bit scale; in pixman it becomes 128 * 257
// = 32896 of 65535, so about half.
constexpr int kLayerAlpha = 128;
// At 30 degrees the turned sprite needs a bounding square of ceil(64 * (cos 30 + sin 30)) =
// ceil(87.4) = 88 pixels.
constexpr double kTurnDegrees = 30;

// Sprite positions spread over the whole frame, the same for both renderers.
struct Placement {
  int x, y;
};
// The placements are built once, on first call, from a fixed seed, so every run and both renderers
// draw at the same spots. The modulo keeps x within 0..1855 and y within 0..1015, so each unturned
// sprite lies fully inside the frame.
const std::vector<Placement>& SpritePlaces() {
  static const std::vector<Placement> places = [] {
    std::mt19937 random(7);
    std::vector<Placement> p;
    for (int i = 0; i < kSprites; ++i)
      p.push_back({static_cast<int>(random() % (kWidth - kSpriteSize)),
                   static_cast<int>(random() % (kHeight - kSpriteSize))});
    return p;
  }();
  return places;
}

// Straight-alpha 0xAARRGGBB texels: a soft disc on a transparent square.
std::vector<uint32_t> SpriteTexels() {
  std::vector<uint32_t> texels;
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      // Distance of the texel centre from the sprite centre (31.5, 31.5), scaled so the disc edge
      // is 1. Corner (0, 0) gives about 1.39 and alpha 0; texel (31, 31) gives about 0.02 and
      // alpha 254.
      double r = std::hypot(x - 31.5, y - 31.5) / 32.0;
      uint32_t a = r >= 1 ? 0 : static_cast<uint32_t>(255 * (1 - r * r));
      // Red is x * 4 and green is y * 4, both at most 63 * 4 = 252, so each fits its byte; blue is
      // fixed.
      texels.push_back(a << 24 | static_cast<uint32_t>(x * 4) << 16 |
                       static_cast<uint32_t>(y * 4) << 8 | 0x40);
    }
  return texels;
}

// Opaque texels with a pattern, for backgrounds and layers.
std::vector<uint32_t> OpaqueTexels(int width, int height, uint32_t seed) {
  std::vector<uint32_t> texels(static_cast<size_t>(width) * height);
  std::mt19937 random(seed);
  // Alpha is forced to 0xFF and only the low 24 colour bits are random, so every texel is opaque.
  for (uint32_t& t : texels) t = 0xFF000000u | (random() & 0xFFFFFF);
  return texels;
}

// ---- our quads ----

struct OurScene {
  int sprite = 0;
  int background = 0;
  int scaledBackground = 0;
  int layers[kLayers] = {};

  // The back buffer is sized and cleared before InitQuadSystem runs and before any quad is made.
  OurScene() {
    Framebuffer& frame = BackBuffer();
    frame.width = kWidth;
    frame.height = kHeight;
    frame.pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    InitQuadSystem();
    sprite = MakeQuad(-1, Store(kSpriteSize, kSpriteSize, SpriteTexels(), true));
    background = MakeQuad(-1, Store(kWidth, kHeight, OpaqueTexels(kWidth, kHeight, 1), false));
    // The image is 1280 x 720, two thirds of the frame; ResizeQuad then gives the quad the full
    // frame size, so it is drawn at 1.5 times.
    scaledBackground = MakeQuad(-1, Store(kWidth * 2 / 3, kHeight * 2 / 3,
                                          OpaqueTexels(kWidth * 2 / 3, kHeight * 2 / 3, 2), false));
    ResizeQuad(scaledBackground, kWidth, kHeight);
    for (int i = 0; i < kLayers; ++i)
      layers[i] = MakeQuad(-1, Store(kWidth, kHeight, OpaqueTexels(kWidth, kHeight, 3 + i), false));
  }

  // The texels are moved into a new Image, and StoreImage takes ownership of it. Its result is the
  // value handed to MakeQuad. The alpha flag sets both mode and alphaChannel.
  static int Store(int width, int height, std::vector<uint32_t> texels, bool alpha) {
    auto image = std::make_unique<Image>();
    image->width = width;
    image->height = height;
    image->mode = alpha ? 5 | 8 : 5;
    image->alphaChannel = alpha;
    image->pixels = std::move(texels);
    return StoreImage(-1, std::move(image));
  }

  // Cases (a), (d) and (e) share one sprite quad, so each call sets its turn before drawing
  // instead of relying on the turn the previous case left.
  void Sprites(int angle) {
    TurnQuad(sprite, angle, 0);
    for (const Placement& p : SpritePlaces()) DrawQuadFull(sprite, p.x, p.y);
  }
};

// The scene is built on first use, before the timed loop of the first benchmark that needs it, so
// the setup is never timed.
OurScene& Ours() {
  static OurScene scene;
  return scene;
}

template <class Draw>
void RunOurs(benchmark::State& state, Draw draw) {
  OurScene& scene = Ours();
  // Each iteration is one whole batch, from BeginQuadBatch through EndQuadBatch. Whatever
  // EndQuadBatch does to finish the batch is counted. The frame is not cleared between iterations.
  for (auto _ : state) {
    BeginQuadBatch();
    draw(scene);
    EndQuadBatch();
    // This keeps the compiler from treating the drawn pixels as unused.
    benchmark::DoNotOptimize(BackBuffer().pixels.data());
  }
}

void Ours_a(benchmark::State& state) {
  RunOurs(state, [](OurScene& s) { s.Sprites(0); });
}
void Ours_b(benchmark::State& state) {
  RunOurs(state, [](OurScene& s) { DrawQuadFull(s.background, 0, 0); });
}
void Ours_c(benchmark::State& state) {
  RunOurs(state, [](OurScene& s) { DrawQuadFull(s.scaledBackground, 0, 0); });
}
void Ours_d(benchmark::State& state) {
  RunOurs(state, [](OurScene& s) { s.Sprites(static_cast<int>(kTurnDegrees)); });
}
void Ours_e(benchmark::State& state) {
  RunOurs(state, [](OurScene& s) {
    DrawQuadFull(s.background, 0, 0);
    for (int layer : s.layers) DrawQuad(layer, 0, 0, kLayerAlpha);
    s.Sprites(0);
  });
}

// ---- pixman ----

pixman_image_t* PixmanImage(pixman_format_code_t format, int width, int height,
                            const std::vector<uint32_t>& texels, bool premultiply) {
  // With a null buffer pixman allocates the bits itself. A stride of width * 4 bytes leaves no row
  // padding, so texel i can go straight to bits[i].
  pixman_image_t* image = pixman_image_create_bits(format, width, height, nullptr, width * 4);
  uint32_t* bits = pixman_image_get_data(image);
  for (size_t i = 0; i < texels.size(); ++i) {
    uint32_t t = texels[i], a = t >> 24;
    if (premultiply) {
      // pixman's a8r8g8b8 holds premultiplied colour, while these texels are straight. For
      // example, c = 200 and a = 128 give (25600 + 127) / 255 = 100. With a = 255 the result
      // equals c, which is why opaque pictures skip this step.
      auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
      t = a << 24 | mul((t >> 16) & 0xFF) << 16 | mul((t >> 8) & 0xFF) << 8 | mul(t & 0xFF);
    }
    bits[i] = t;
  }
  return image;
}

struct PixmanScene {
  pixman_image_t* frame;
  pixman_image_t* sprite;
  pixman_image_t* turnedSprite;
  pixman_image_t* background;
  pixman_image_t* scaledBackground;
  pixman_image_t* layers[kLayers];
  pixman_image_t* layerMask;
  int turnedSize;

  PixmanScene() {
    // x8r8g8b8 ignores the alpha byte, so the frame is treated as opaque.
    frame = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, nullptr, kWidth * 4);
    sprite = PixmanImage(PIXMAN_a8r8g8b8, kSpriteSize, kSpriteSize, SpriteTexels(), true);
    background = PixmanImage(PIXMAN_x8r8g8b8, kWidth, kHeight, OpaqueTexels(kWidth, kHeight, 1),
                             false);
    scaledBackground = PixmanImage(PIXMAN_x8r8g8b8, kWidth * 2 / 3, kHeight * 2 / 3,
                                   OpaqueTexels(kWidth * 2 / 3, kHeight * 2 / 3, 2), false);
    pixman_transform_t scale;
    // A pixman transform maps destination positions to source positions. Scaling by 2/3 therefore
    // enlarges the picture 1.5 times: destination x = 1919 reads source x of about 1279.3, inside
    // the 1280-wide image.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(2.0 / 3.0),
                                pixman_double_to_fixed(2.0 / 3.0));
    pixman_image_set_transform(scaledBackground, &scale);
    pixman_image_set_filter(scaledBackground, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (int i = 0; i < kLayers; ++i)
      layers[i] = PixmanImage(PIXMAN_x8r8g8b8, kWidth, kHeight,
                              OpaqueTexels(kWidth, kHeight, 3 + i), false);
    // pixman colour channels are 16-bit; multiplying by 257 maps 255 to 65535.
    pixman_color_t half = {0, 0, 0, static_cast<uint16_t>(kLayerAlpha * 257)};
    layerMask = pixman_image_create_solid_fill(&half);

    // The turned sprite: destination pixels of its bounding square map back to the sprite
    // through the inverse turn about the centres.
    const double radians = kTurnDegrees * M_PI / 180;
    turnedSize = static_cast<int>(
        std::ceil(kSpriteSize * (std::fabs(std::cos(radians)) + std::fabs(std::sin(radians)))));
    // This is a second picture of the same texels because a transform belongs to the image; the
    // unturned sprite must keep no transform.
    turnedSprite = PixmanImage(PIXMAN_a8r8g8b8, kSpriteSize, kSpriteSize, SpriteTexels(), true);
    pixman_f_transform_t inverse;
    // Each later call applies its step after the ones before it: move the square's centre to the
    // origin, turn back by 30 degrees, then move to the sprite centre. So destination point (44,
    // 44) lands on sprite point (32, 32).
    pixman_f_transform_init_translate(&inverse, -turnedSize / 2.0, -turnedSize / 2.0);
    pixman_f_transform_rotate(&inverse, nullptr, std::cos(-radians), std::sin(-radians));
    pixman_f_transform_translate(&inverse, nullptr, kSpriteSize / 2.0, kSpriteSize / 2.0);
    pixman_transform_t turn;
    pixman_transform_from_pixman_f_transform(&turn, &inverse);
    pixman_image_set_transform(turnedSprite, &turn);
    pixman_image_set_filter(turnedSprite, PIXMAN_FILTER_NEAREST, nullptr, 0);
  }

  // Source and mask origins of (0, 0) put the picture's top-left (after any transform) at (x, y)
  // in the frame.
  void Over(pixman_image_t* source, pixman_image_t* mask, int x, int y, int width, int height) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, frame, 0, 0, 0, 0, x, y, width, height);
  }
  void Sprites() {
    for (const Placement& p : SpritePlaces())
      Over(sprite, nullptr, p.x, p.y, kSpriteSize, kSpriteSize);
  }
  void TurnedSprites() {
    // The shift is (88 - 64) / 2 = 12. The square's centre is then p - 12 + 44 = p + 32, the same
    // centre as the unturned sprite at p.
    const int shift = (turnedSize - kSpriteSize) / 2;
    for (const Placement& p : SpritePlaces())
      Over(turnedSprite, nullptr, p.x - shift, p.y - shift, turnedSize, turnedSize);
  }
};

PixmanScene& Theirs() {
  static PixmanScene scene;
  return scene;
}

template <class Draw>
void RunPixman(benchmark::State& state, Draw draw) {
  PixmanScene& scene = Theirs();
  for (auto _ : state) {
    draw(scene);
    benchmark::DoNotOptimize(pixman_image_get_data(scene.frame));
  }
}

void Pixman_a(benchmark::State& state) {
  RunPixman(state, [](PixmanScene& s) { s.Sprites(); });
}
void Pixman_b(benchmark::State& state) {
  RunPixman(state, [](PixmanScene& s) { s.Over(s.background, nullptr, 0, 0, kWidth, kHeight); });
}
void Pixman_c(benchmark::State& state) {
  RunPixman(state,
            [](PixmanScene& s) { s.Over(s.scaledBackground, nullptr, 0, 0, kWidth, kHeight); });
}
void Pixman_d(benchmark::State& state) {
  RunPixman(state, [](PixmanScene& s) { s.TurnedSprites(); });
}
void Pixman_e(benchmark::State& state) {
  RunPixman(state, [](PixmanScene& s) {
    s.Over(s.background, nullptr, 0, 0, kWidth, kHeight);
    // With an opaque layer and a solid mask of about half, OVER gives roughly half layer and half
    // frame.
    for (pixman_image_t* layer : s.layers) s.Over(layer, s.layerMask, 0, 0, kWidth, kHeight);
    s.Sprites();
  });
}

void PlainFrameCopy(benchmark::State& state) {
  // The copy moves 1920 * 1080 * 4 = 8,294,400 bytes per iteration, as a floor for drawing one
  // full-screen picture.
  std::vector<uint32_t> from(static_cast<size_t>(kWidth) * kHeight, 0x123456);
  std::vector<uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
  }
}

// Keeps the best wall-clock time per iteration of each benchmark over its repetitions, so
// the ratios compare the two renderers at their least disturbed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Aggregate rows (mean, median and so on) and runs with no iterations are skipped, which also
  // rules out a division by zero. The first repetition of a name is inserted; later ones keep the
  // smaller time. The console table still prints in full afterwards.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
      // Total seconds over all iterations divided by their count; for example, 0.5 s over 100
      // iterations gives 5 ms.
      const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
      auto [entry, added] = seconds_.emplace(run.run_name.function_name, perIteration);
      if (!added) entry->second = std::min(entry->second, perIteration);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Seconds returns 0 for a name that never ran, for example one excluded by --benchmark_filter.
  // Such a pair is skipped instead of printing a zero or infinite ratio.
  void PrintRatios() const {
    std::printf("\nratio our time / pixman's (goal <= 1.0):\n");
    for (const char* c : {"a", "b", "c", "d", "e"}) {
      // The names built here must match the benchmark function names, because those names are the
      // map keys.
      double ours = Seconds(std::string("Ours_") + c), theirs = Seconds(std::string("Pixman_") + c);
      if (ours > 0 && theirs > 0)
        std::printf("  (%s) %7.3f ms / %7.3f ms = %.2f\n", c, ours * 1e3, theirs * 1e3,
                    ours / theirs);
    }
    double background = Seconds("Ours_b"), copy = Seconds("PlainFrameCopy");
    if (background > 0 && copy > 0)
      std::printf("ratio (b) / plain frame copy (goal <= 2.0): %7.3f ms / %7.3f ms = %.2f\n",
                  background * 1e3, copy * 1e3, background / copy);
  }

 private:
  double Seconds(const std::string& name) const {
    auto found = seconds_.find(name);
    return found == seconds_.end() ? 0 : found->second;
  }
  std::map<std::string, double> seconds_;
};

}  // namespace

// Our renderer uses two threads, so every case is timed by the wall clock.
BENCHMARK(Ours_a)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_a)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_b)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_b)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PlainFrameCopy)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_c)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_c)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_d)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_d)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Ours_e)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Pixman_e)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // This must follow RunSpecifiedBenchmarks, because the best times are only gathered while the
  // runs are reported.
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
