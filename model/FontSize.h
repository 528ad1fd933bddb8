// Conversion between a font's size in points and its pixel height, shared by the renderer's
// callers and the settings file so that both round the same way.
#pragma once

#include <cstdint>

namespace dovrik {

// number × numerator / denominator on the exact 64-bit product, rounded to the nearest integer
// with halves away from zero; -1 when the denominator is 0 or the result leaves the 32-bit range
// (the behaviour settings files written elsewhere were produced with).
std::int32_t mulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator);

// Pixel height (negative: em height) for a size in points at the given pixels per inch; a height
// beyond 32 bits saturates to the 32-bit limit of its sign, which no image within the size limit
// can hold.
std::int32_t pointsToHeight(std::int32_t points, std::int32_t pixelsPerInch);

// Size in points of a pixel height at the given pixels per inch.
std::int32_t heightToPoints(std::int32_t height, std::int32_t pixelsPerInch);

} // namespace dovrik
