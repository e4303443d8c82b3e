#include "runtime/draw/blend_factors.h"

BlendPair ResolveBlendCodes(BlendPair current, int source, int destination) {
  if (source == blend_code::kBothSourceAlpha)
    return {blend_code::kSourceAlpha, blend_code::kInverseSourceAlpha};
  if (source == blend_code::kBothInverseSourceAlpha)
    return {blend_code::kInverseSourceAlpha, blend_code::kSourceAlpha};
  auto valid = [](int code) {
    return code >= blend_code::kZero && code <= blend_code::kSourceAlphaSaturated;
  };
  if (valid(source)) current.source = source;
  if (destination == blend_code::kBothSourceAlpha) destination = blend_code::kSourceAlpha;
  if (destination == blend_code::kBothInverseSourceAlpha)
    destination = blend_code::kInverseSourceAlpha;
  if (valid(destination)) current.destination = destination;
  return current;
}

FactorTerms TermsOfFactor(int code) {
  switch (code) {
    case blend_code::kOne: return {255, 0, 0, 0};
    case blend_code::kSourceColour: return {0, 0, 1, 0};
    case blend_code::kInverseSourceColour: return {255, 0, -1, 0};
    case blend_code::kSourceAlpha: return {0, 1, 0, 0};
    case blend_code::kInverseSourceAlpha: return {255, -1, 0, 0};
    case blend_code::kDestinationAlpha: return {255, 0, 0, 0};
    case blend_code::kDestinationColour: return {0, 0, 0, 1};
    case blend_code::kInverseDestinationColour: return {255, 0, 0, -1};
    // Zero, inverse destination alpha (the frame is opaque) and source alpha saturated
    // (min(alpha, 1 - frame alpha)) all come to nothing.
    default: return {0, 0, 0, 0};
  }
}

namespace {

// Whether, at alpha 0, the pair gives the frame back whatever the colours: source factor
// zero and destination factor one (as ordinary transparency and additive light do).
bool ClearLeavesFrame(const FactorTerms& source, const FactorTerms& destination) {
  return source.k0 == 0 && source.kS == 0 && source.kD == 0 && destination.k0 == 255 &&
         destination.kS == 0 && destination.kD == 0;
}

}  // namespace

SpanBlend ChooseSpanBlend(BlendPair pair, bool alphaChannel, int vertexAlpha) {
  SpanBlend blend;
  blend.vertexAlpha = vertexAlpha;
  blend.alphaChannel = alphaChannel;
  blend.source = TermsOfFactor(pair.source);
  blend.destination = TermsOfFactor(pair.destination);
  const bool colourFree = blend.source.kS == 0 && blend.source.kD == 0 &&
                          blend.destination.kS == 0 && blend.destination.kD == 0;
  if (!alphaChannel && colourFree) {
    // A keyed image's alpha is the vertex alpha everywhere, so both factors are constants.
    blend.sourceWeight = blend.source.k0 + blend.source.kA * vertexAlpha;
    blend.destinationWeight = blend.destination.k0 + blend.destination.kA * vertexAlpha;
    if (blend.sourceWeight == 0 && blend.destinationWeight == 255) {
      blend.kind = SpanBlendKind::kNothing;
    } else if (blend.sourceWeight == 255 && blend.destinationWeight == 0) {
      blend.kind = SpanBlendKind::kCopy;
    } else {
      blend.kind = SpanBlendKind::kConstant;
    }
  } else if (alphaChannel && pair.source == blend_code::kSourceAlpha &&
             pair.destination == blend_code::kInverseSourceAlpha) {
    blend.kind = vertexAlpha == 0 ? SpanBlendKind::kNothing : SpanBlendKind::kAlphaOver;
  } else {
    blend.kind = SpanBlendKind::kGeneral;
    // Pairs such as the shadow's (inverse source alpha, destination colour) would darken
    // the frame under clear texels: a picture's alpha then says how much of it is there.
    blend.coverage = alphaChannel && !ClearLeavesFrame(blend.source, blend.destination);
  }
  return blend;
}
