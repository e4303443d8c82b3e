#pragma once
// Blend factor codes of SetQuadBlend, in the Direct3D 7 numbering that tile data stores.
// A draw gives result = source x source factor + frame x destination factor.

namespace blend_code {
inline constexpr int kZero = 1;
inline constexpr int kOne = 2;
inline constexpr int kSourceColour = 3;
inline constexpr int kInverseSourceColour = 4;
inline constexpr int kSourceAlpha = 5;
inline constexpr int kInverseSourceAlpha = 6;
inline constexpr int kDestinationAlpha = 7;
inline constexpr int kInverseDestinationAlpha = 8;
inline constexpr int kDestinationColour = 9;
inline constexpr int kInverseDestinationColour = 10;
inline constexpr int kSourceAlphaSaturated = 11;
// As a source code these set both factors: (source alpha, inverse source alpha), and the
// other way round.
inline constexpr int kBothSourceAlpha = 12;
inline constexpr int kBothInverseSourceAlpha = 13;
}  // namespace blend_code
