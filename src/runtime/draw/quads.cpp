/*
 * Keeps quads in a table by number or handle, each made from an image with the texture bit in its
 * mode and stored as four corners relative to its origin. ResizeQuad and TurnQuad rewrite those
 * corners. DrawQuad shifts a copy of them to the screen and rasterizes it at once, or records it
 * while a batch opened by BeginQuadBatch is open, for EndQuadBatch to draw in bands. Blend and
 * filtering come from one shared state and are captured into each draw when it is made.
 */
#include "runtime/draw/quads.h"

#include <cmath>
#include <vector>

#include "runtime/base/numbered_table.h"
#include "runtime/draw/quad_bands.h"
#include "runtime/draw/quad_batch.h"
#include "runtime/draw/quad_draw.h"
#include "runtime/draw/quad_record.h"

namespace {

// MakeQuad refuses any image whose mode lacks this bit, returning 0.
constexpr int kTextureMode = 4;
constexpr float kRadiansPerDegree = 0.017452f;

NumberedTable<Quad>& QuadTable() {
  static NumberedTable<Quad> table;
  return table;
}

// Render state between draws. The engine draws from one thread.
struct QuadRenderState {
  bool batchOpen = false;
  bool bilinear = false;
  BlendPair blend;
  std::vector<QuadDraw> recorded;  // keeps its capacity from frame to frame
};

QuadRenderState& RenderState() {
  static QuadRenderState state;
  return state;
}

bool HasTexels(const Image* image) {
  return image && image->width > 0 && image->height > 0 &&
         image->pixels.size() >= static_cast<size_t>(image->width) * image->height;
}

void LayOutUnturned(Quad& quad) {
  const float w = quad.width, h = quad.height;
  quad.corners = {QuadVertex{0, 0, 0, 0}, QuadVertex{w, 0, 1, 0}, QuadVertex{0, h, 0, 1},
                  QuadVertex{w, h, 1, 1}};
}

}  // namespace

Quad* FindQuad(int quad) { return QuadTable().Find(quad); }

// Also drops an open batch: its recorded draws are discarded without being drawn, and the batch
// flag, filtering and blend go back to their defaults.
int InitQuadSystem() {
  FreeAllQuads();
  RenderState() = QuadRenderState{};
  return 1;
}

int MakeQuad(int quad, int image) {
  const Image* picture = FindImage(image);
  if (!picture || !(picture->mode & kTextureMode)) return 0;
  auto made = std::make_unique<Quad>();
  made->image = image;
  made->mode = picture->mode;
  made->alphaChannel = picture->alphaChannel;
  made->width = static_cast<int16_t>(picture->width);
  made->height = static_cast<int16_t>(picture->height);
  LayOutUnturned(*made);
  return QuadTable().Put(quad, std::move(made));
}

// Keeps the stored angle, so a later relative turn adds to the old angle even though the new
// corners show no turn.
void ResizeQuad(int quad, int width, int height) {
  Quad* q = FindQuad(quad);
  if (!q) return;
  q->width = static_cast<int16_t>(width);
  q->height = static_cast<int16_t>(height);
  LayOutUnturned(*q);
}

// Rebuilds all four corners from width and height, and each corner keeps the u,v it had. Relative:
// a stored 350 plus 20 gives 370, which turns by 370 % 360 = 10 degrees. Absolute: 450 turns by 90
// and stores 0.
void TurnQuad(int quad, int angle, int relative) {
  Quad* q = FindQuad(quad);
  if (!q) return;
  int used = angle;
  if (relative) {
    // Summed wide, so a turn near the int limits cannot overflow before the 16-bit cut.
    q->angle = static_cast<int16_t>(static_cast<int64_t>(q->angle) + angle);
    used = q->angle;
  } else {
    q->angle = 0;  // so a later relative turn starts again from 0
  }
  const float radians = static_cast<float>(used % 360) * kRadiansPerDegree;
  const float c = std::cos(radians), s = std::sin(radians);
  // Integer halves: a width of 5 gives offsets of -2 and 2 about 2, so the corners span 4 pixels.
  const int cx = q->width / 2, cy = q->height / 2;
  const int offsets[4][2] = {{-cx, -cy}, {cx, -cy}, {-cx, cy}, {cx, cy}};
  for (int i = 0; i < 4; ++i) {
    const float dx = static_cast<float>(offsets[i][0]), dy = static_cast<float>(offsets[i][1]);
    q->corners[i].x = std::trunc(dx * c - dy * s + cx);
    q->corners[i].y = std::trunc(dx * s + dy * c + cy);
  }
}

// Fails when a batch is already open or the back buffer has no area. Each batch starts from the
// default blend, so SetQuadBlend must come after this call.
int BeginQuadBatch() {
  QuadRenderState& state = RenderState();
  const Framebuffer& frame = BackBuffer();
  if (state.batchOpen || frame.width <= 0 || frame.height <= 0) return 0;
  state.batchOpen = true;
  state.blend = BlendPair{};
  return 1;
}

void DrawQuad(int quad, int x, int y, int alpha) {
  const Quad* q = FindQuad(quad);
  if (!q) return;
  const Image* image = FindImage(q->image);
  if (!HasTexels(image)) return;

  QuadRenderState& state = RenderState();
  QuadDraw draw;
  draw.corners = q->corners;
  for (QuadVertex& v : draw.corners) {
    v.x += static_cast<float>(x);
    v.y += static_cast<float>(y);
  }
  draw.imageNumber = q->image;
  draw.image = image;
  // Only the low byte of alpha counts: 300 gives 44 and 256 gives 0.
  draw.blend = ChooseSpanBlend(state.blend, q->alphaChannel, alpha & 0xFF);
  draw.bilinear = state.bilinear;
  Framebuffer& frame = BackBuffer();
  // A draw that PrepareQuadDraw rejects is dropped before it can be recorded.
  if (!PrepareQuadDraw(draw, frame.width, frame.height)) return;
  if (state.batchOpen) {
    state.recorded.push_back(draw);
  } else {
    // Outside a batch the draw goes straight onto the frame, over every row.
    RasterizeQuad(draw, frame, 0, frame.height);
  }
}

void DrawQuadFull(int quad, int x, int y) { DrawQuad(quad, x, y, 255); }

void RasterizeRecordedQuads() {
  QuadRenderState& state = RenderState();
  if (state.recorded.empty()) return;
  // An image may have been reloaded since its quad was drawn; the engine's thread is
  // here now, so the images found stay put until the batch is on the frame.
  for (QuadDraw& draw : state.recorded) {
    // Each image is looked up again by number. A draw whose image is gone or empty is not removed;
    // its bottom is set equal to its top.
    draw.image = FindImage(draw.imageNumber);
    if (!HasTexels(draw.image)) draw.bottom = draw.top;
  }
  RasterizeInBands(state.recorded.data(), state.recorded.size(), BackBuffer());
  state.recorded.clear();
}

void EndQuadBatch() {
  QuadRenderState& state = RenderState();
  if (!state.batchOpen) return;
  RasterizeRecordedQuads();
  state.batchOpen = false;
}

void SetQuadBlend(int sourceFactor, int destinationFactor) {
  QuadRenderState& state = RenderState();
  state.blend = ResolveBlendCodes(state.blend, sourceFactor, destinationFactor);
}

// Any non-zero mode selects bilinear filtering, which applies to the draws made after this call.
void SetQuadFiltering(int mode) { RenderState().bilinear = mode != 0; }

int QuadExists(int quad) { return FindQuad(quad) ? 1 : 0; }

void FreeQuad(int quad) { QuadTable().Remove(quad); }

void FreeAllQuads() { QuadTable().Clear(); }
