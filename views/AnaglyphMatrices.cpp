/*
 * Holds the channel weights for three kinds of glasses and converts between 8-bit sRGB levels and
 * linear light through two tables. A caller decodes both eyes' pixels with linearLevel, sums them
 * by the matrices' rows and passes the sums to srgbLevel, which clamps and encodes them. The
 * tables are function-local statics built on first use, which may come from several threads at
 * once.
 */
#include "AnaglyphMatrices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dovrik {

namespace {

// A channel's two rows add up to about 1, so white in both eyes stays white: for red, 1.050 from
// the left and -0.050 from the right.
constexpr AnaglyphMatrices RedCyan{
    {{{0.437, 0.449, 0.164}, {-0.062, -0.062, -0.024}, {-0.048, -0.050, -0.017}}},
    {{{-0.011, -0.032, -0.007}, {0.377, 0.761, 0.009}, {-0.026, -0.093, 1.234}}},
};
constexpr AnaglyphMatrices GreenMagenta{
    {{{-0.062, -0.158, -0.039}, {0.284, 0.668, 0.143}, {-0.015, -0.027, 0.021}}},
    {{{0.529, 0.705, 0.024}, {-0.016, -0.015, -0.065}, {0.009, 0.075, 0.937}}},
};
constexpr AnaglyphMatrices AmberBlue{
    {{{1.062, -0.205, 0.299}, {-0.026, 0.908, 0.068}, {-0.038, -0.173, 0.022}}},
    {{{-0.016, -0.123, -0.017}, {0.006, 0.062, -0.017}, {0.094, 0.185, 0.911}}},
};

double decoded(double level)
{
    // Near black the curve is a straight line: level 10 (0.0392) is divided by 12.92, level 11
    // (0.0431) takes the power.
    return level <= 0.04045 ? level / 12.92 : std::pow((level + 0.055) / 1.055, 2.4);
}

double encoded(double linear)
{
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Linear light in steps fine enough that the nearest step's level is the exact one but where sRGB's
// curve is steepest, near black, where it is off by at most a twentieth of a level.
constexpr int EncodeSteps = 65535;

} // namespace

const AnaglyphMatrices& duboisMatrices(AnaglyphColors colors)
{
    switch (colors) {
    case AnaglyphColors::GreenMagenta:
        return GreenMagenta;
    case AnaglyphColors::AmberBlue:
        return AmberBlue;
    case AnaglyphColors::RedCyan:
        break;
    }
    return RedCyan;
}

double linearLevel(std::uint8_t level)
{
    static const std::array<double, 256> levels = [] {
        std::array<double, 256> table{};
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = decoded(static_cast<double>(i) / 255.0);
        return table;
    }();
    return levels[level];
}

std::uint8_t srgbLevel(double linear)
{
    static const std::vector<std::uint8_t> levels = [] {
        std::vector<std::uint8_t> table(EncodeSteps + 1);
        for (int i = 0; i <= EncodeSteps; ++i)
            table[static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(std::lround(255.0 * encoded(static_cast<double>(i) / EncodeSteps)));
        return table;
    }();
    // Weighted sums can fall below 0 or rise above 1; unclamped they would index outside the
    // table.
    const double clamped = std::clamp(linear, 0.0, 1.0);
    return levels[static_cast<std::size_t>(std::lround(clamped * EncodeSteps))];
}

} // namespace dovrik
