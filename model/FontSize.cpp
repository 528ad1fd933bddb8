#include "FontSize.h"

#include <cstdlib>
#include <limits>

namespace dovrik {

std::int32_t mulDiv(std::int32_t number, std::int32_t numerator, std::int32_t denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t magnitude =
        (std::llabs(product) + std::llabs(static_cast<std::int64_t>(denominator)) / 2) /
        std::llabs(static_cast<std::int64_t>(denominator));
    const std::int64_t result = ((product < 0) != (denominator < 0)) ? -magnitude : magnitude;
    if (result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max())
        return -1;
    return static_cast<std::int32_t>(result);
}

namespace {
// Negation that wraps at the 32-bit minimum instead of overflowing, as the 32-bit arithmetic of
// the original conversion did.
std::int32_t wrappingNegate(std::int32_t value)
{
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}
} // namespace

std::int32_t pointsToHeight(std::int32_t points, std::int32_t pixelsPerInch)
{
    return wrappingNegate(mulDiv(points, pixelsPerInch, 72));
}

std::int32_t heightToPoints(std::int32_t height, std::int32_t pixelsPerInch)
{
    return wrappingNegate(mulDiv(height, 72, pixelsPerInch));
}

} // namespace dovrik
