#include "FontSize.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace dovrik {

namespace {

// number × numerator / denominator on the exact 64-bit product, rounded to the nearest integer with
// halves away from zero; the denominator is not 0.
std::int64_t roundedQuotient(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t magnitude =
        (std::llabs(product) + std::llabs(static_cast<std::int64_t>(denominator)) / 2) /
        std::llabs(static_cast<std::int64_t>(denominator));
    return ((product < 0) != (denominator < 0)) ? -magnitude : magnitude;
}

bool fitsIn32Bits(std::int64_t value)
{
    return value >= std::numeric_limits<std::int32_t>::min() &&
           value <= std::numeric_limits<std::int32_t>::max();
}

// Negation that wraps at the 32-bit minimum instead of overflowing, as 32-bit arithmetic does: sizes
// in settings files written on Windows were converted so.
std::int32_t wrappingNegate(std::int32_t value)
{
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

} // namespace

std::int32_t mulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t result = roundedQuotient(number, numerator, denominator);
    return fitsIn32Bits(result) ? static_cast<std::int32_t>(result) : -1;
}

std::int32_t pointsToHeight(std::int32_t points, std::int32_t pixelsPerInch)
{
    // mulDiv's -1 for a size whose pixels leave 32 bits would draw it as a font one pixel tall; the
    // height saturates instead, to a size that every render refuses as too large.
    const std::int64_t height = -roundedQuotient(points, pixelsPerInch, 72);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        height, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t heightToPoints(std::int32_t height, std::int32_t pixelsPerInch)
{
    return wrappingNegate(mulDiv(height, 72, pixelsPerInch));
}

} // namespace dovrik
