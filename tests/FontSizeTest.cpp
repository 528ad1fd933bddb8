/*
 * Checks the conversions between point sizes and pixel heights, where a positive point size
 * becomes a negative height, and the rounding multiply-and-divide helper. Two tables of Conversion
 * rows feed the parameterised suites, and a plain test covers signs and limits.
 */
#include "FontSize.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <climits>

using namespace dovrik;

namespace {

struct Conversion {
    const char* name;
    std::int32_t from, pixelsPerInch, expected;
};

class PointsToHeightTest : public testing::TestWithParam<Conversion> {};
TEST_P(PointsToHeightTest, Converts)
{
    EXPECT_EQ(pointsToHeight(GetParam().from, GetParam().pixelsPerInch), GetParam().expected);
}
// With 72 points to the inch, 11 points at 96 pixels per inch is 14.67 pixels, so -15 is expected.
// Results too large for 32 bits must stop at INT_MIN or INT_MAX instead of wrapping.
const Conversion pointsToHeight[] = {
    {"Nine", 9, 96, -12},
    {"Ten", 10, 96, -13},
    {"Eleven", 11, 96, -15},
    {"Twelve", 12, 96, -16},
    {"Fourteen", 14, 96, -19},
    {"TwelveAt120", 12, 120, -20},
    {"TenAt120", 10, 120, -17},
    {"Zero", 0, 96, 0},
    {"NegativePoints", -12, 96, 16},
    {"OverflowSaturates", INT_MAX, 96, INT_MIN},
    {"NegativeOverflowSaturates", -INT_MAX, 96, INT_MAX},
};
INSTANTIATE_TEST_SUITE_P(Cases, PointsToHeightTest, testing::ValuesIn(pointsToHeight), RowName);

class HeightToPointsTest : public testing::TestWithParam<Conversion> {};
TEST_P(HeightToPointsTest, Converts)
{
    EXPECT_EQ(heightToPoints(GetParam().from, GetParam().pixelsPerInch), GetParam().expected);
}
// The inverse scales by 72 / pixelsPerInch and flips the sign: -18 at 96 is 13.5 points, expected
// as 14.
const Conversion heightToPoints[] = {
    {"Sixteen", -16, 96, 12},
    {"FourteenRoundsDown", -14, 96, 11},
    {"HalfRoundsAwayFromZero", -18, 96, 14},
    {"SixteenAt120", -16, 120, 10},
    {"PositiveHeight", 16, 96, -12},
    {"ZeroPixelsPerInch", -16, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, HeightToPointsTest, testing::ValuesIn(heightToPoints), RowName);

TEST(MulDiv, RoundsHalvesAwayFromZeroWhateverTheSigns)
{
    EXPECT_EQ(mulDiv(3, 1, 2), 2);
    EXPECT_EQ(mulDiv(-3, 1, 2), -2);
    EXPECT_EQ(mulDiv(3, 1, -2), -2);
    EXPECT_EQ(mulDiv(-3, -1, -2), -2);
    EXPECT_EQ(mulDiv(5, 1, 4), 1);
    EXPECT_EQ(mulDiv(INT_MIN, 1, 1), INT_MIN);
    // The true result, 2147483648, does not fit in 32 bits, and -1 is expected for it.
    EXPECT_EQ(mulDiv(INT_MIN, -1, 1), -1);
}

} // namespace
