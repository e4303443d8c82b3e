#pragma once
// What a draw does with the blend factor codes of SetQuadBlend: result = source x S +
// frame x D per channel, clamped to 255.
#include "runtime/draw/blend_codes.h"

// The factor pair in force, each a code from zero to source alpha saturated (the codes that
// set both factors are resolved when set).
struct BlendPair {
  int source = blend_code::kSourceAlpha;
  int destination = blend_code::kInverseSourceAlpha;
};

// The pair after SetQuadBlend(source, destination) on top of `current`. Codes 12 and 13
// set both factors whatever the destination code says; a code outside 1 to 13 leaves its
// factor as it was.
BlendPair ResolveBlendCodes(BlendPair current, int source, int destination);

// A factor as a weight out of 255 per channel: k0 + kA x alpha + kS x source channel +
// kD x frame channel, each k being 0, 1 or -1 (k0 0 or 255). Every code fits this form;
// the frame's alpha reads as 255 since the frame has none.
struct FactorTerms {
  int k0 = 0;
  int kA = 0;
  int kS = 0;
  int kD = 0;
};
FactorTerms TermsOfFactor(int code);

// How a draw combines its texels with the frame, chosen once per draw so the common cases
// run in their own loops.
enum class SpanBlendKind {
  kNothing,    // the draw leaves the frame as it is (for example alpha 0 over)
  kCopy,       // keyed image, S = 1 and D = 0: non-keyed texels replace the frame
  kConstant,   // keyed image, S and D the same for every pixel
  kAlphaOver,  // alpha image with (source alpha, inverse source alpha)
  kGeneral,    // anything else: factors per pixel and channel
};

struct SpanBlend {
  SpanBlendKind kind = SpanBlendKind::kNothing;
  int vertexAlpha = 255;      // 0..255
  bool alphaChannel = false;  // texel alpha scales the vertex alpha; else AA 0 = keyed
  // kGeneral with an alpha image whose pair would let a clear texel change the frame: the
  // factors take the vertex alpha alone and the texel's alpha then weighs the result
  // against the frame, as a keyed texel is drawn or left out.
  bool coverage = false;
  int sourceWeight = 0;  // kConstant: S and D out of 255
  int destinationWeight = 0;
  FactorTerms source;  // kGeneral
  FactorTerms destination;
};

SpanBlend ChooseSpanBlend(BlendPair pair, bool alphaChannel, int vertexAlpha);
