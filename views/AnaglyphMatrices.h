// Eric Dubois's least-squares anaglyph matrices and the sRGB transfer they work in: what the Dubois
// anaglyph multiplies each eye's linear-light colour by. Plain C++.
//
// The matrices are those Dubois published with the least-squares projection method (E. Dubois,
// "A projection method to generate anaglyph stereo images", IEEE ICASSP 2001; red-cyan as revised in
// "Conversion of a stereo pair to anaglyph with the least-squares projection method", 2009, and the
// green-magenta and amber-blue matrices published with it), three decimals each. Row i gives output
// channel i (red, green, blue) from the eye's red, green and blue.
#pragma once

#include "AnaglyphColors.h"

#include <array>
#include <cstdint>

namespace dovrik {

using ColourMatrix = std::array<std::array<double, 3>, 3>;

struct AnaglyphMatrices {
    ColourMatrix left;
    ColourMatrix right;
};

// The matrices for glasses of colors.
const AnaglyphMatrices& duboisMatrices(AnaglyphColors colors);

// An 8-bit sRGB level in linear light, 0 to 1.
double linearLevel(std::uint8_t level);
// Linear light, clamped to 0 to 1, as the nearest 8-bit sRGB level.
std::uint8_t srgbLevel(double linear);

} // namespace dovrik
