#include "PrintSize.h"

#include "TableRows.h"

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

// The density that prints a width of pixels that many millimetres wide, to the nearest whole pixel
// per inch and never below one.
TEST(PrintSizeTest, DensityPrintsThePictureAtItsWidth)
{
    EXPECT_EQ(printPixelsPerInch(316, 100), 80);
    EXPECT_EQ(printPixelsPerInch(2540, 254), 254);
    EXPECT_EQ(printPixelsPerInch(300, 5000), 2);
    EXPECT_EQ(printPixelsPerInch(10, 5000), 1);
}

struct SeparationCase {
    const char* name;
    ViewMode mode;
    std::int32_t printWidthMm;
    // -1: no separation to tell.
    double expectedMm;
};

// The start values' pair is 316 pixels wide with its panels 160 apart; the autostereogram 306 wide
// with a period of 150.
const SeparationCase separationCases[] = {
    {"ParallelAt100mm", ViewMode::Parallel, 100, 160.0 * 100 / 316},
    {"ParallelAt200mm", ViewMode::Parallel, 200, 160.0 * 200 / 316},
    {"AutostereogramAt200mm", ViewMode::Autostereogram, 200, 150.0 * 200 / 306},
    {"CrossIsSeenCrossEyed", ViewMode::Cross, 200, -1},
    {"FramesAreForScreens", ViewMode::Frame, 200, -1},
    {"NoPrintWidth", ViewMode::Parallel, 0, -1},
};

class PrintedSeparation : public testing::TestWithParam<SeparationCase> {};

TEST_P(PrintedSeparation, IsThePagesPointsDistanceOnPaper)
{
    RenderSettings settings;
    settings.viewMode = GetParam().mode;
    settings.printWidthMm = GetParam().printWidthMm;
    const std::optional<double> apart = printedSeparationMm(settings);
    if (GetParam().expectedMm < 0) {
        EXPECT_FALSE(apart.has_value());
        return;
    }
    ASSERT_TRUE(apart.has_value());
    EXPECT_NEAR(*apart, GetParam().expectedMm, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintedSeparation, testing::ValuesIn(separationCases), RowName);

} // namespace
