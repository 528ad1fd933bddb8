#include "PairLayout.h"
#include "FakeSurface.h"
#include "PaintStereoPair.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <climits>

using namespace dovrik;

namespace {

// The numbers a geometry follows from, and what it must give beside the left panel and the
// first line, which stand one margin in: where the right panel stands, how far apart the lines are,
// the pair (parallel and cross views) and the single panel (anaglyph view).
struct GeometryNumbers {
    std::int32_t margin, panelWidth, panelGap, lineSpace, fontHeight;
    std::int64_t lineCount;
};

struct GeometryCase {
    const char* name;
    GeometryNumbers numbers;
    std::int64_t rightPanel, lineStep;
    PixelSize pair, singlePanel;
};

class PairGeometryTest : public testing::TestWithParam<GeometryCase> {};

TEST_P(PairGeometryTest, PlacesThePanelsAndSizesTheImages)
{
    const GeometryCase& row = GetParam();
    const GeometryNumbers& numbers = row.numbers;
    RenderSettings settings;
    settings.margin = numbers.margin;
    settings.panelWidth = numbers.panelWidth;
    settings.panelGap = numbers.panelGap;
    settings.lineSpace = numbers.lineSpace;
    settings.font.height = numbers.fontHeight;
    const PairGeometry geometry = pairGeometry(settings, numbers.lineCount);
    EXPECT_EQ(geometry.panelWidth, numbers.panelWidth);
    EXPECT_EQ(geometry.leftPanel, numbers.margin);
    EXPECT_EQ(geometry.rightPanel, row.rightPanel);
    EXPECT_EQ(geometry.panelOffset(), row.rightPanel - numbers.margin);
    EXPECT_EQ(geometry.firstLineTop, numbers.margin);
    EXPECT_EQ(geometry.lineStep, row.lineStep);
    EXPECT_EQ(geometry.pair, row.pair);
    EXPECT_EQ(geometry.singlePanel, row.singlePanel);
}

constexpr std::int64_t TwoTo31 = std::int64_t{1} << 31;
constexpr std::int64_t TwoTo32 = std::int64_t{1} << 32;

const GeometryCase geometryCases[] = {
    {"StartValuesOneLine", {8, 140, 20, 2, -16, 1}, 168, 18, {316, 32}, {156, 32}},
    {"WorkedExampleFourLines", {4, 20, 6, 1, -16, 4}, 30, 17, {54, 75}, {28, 75}},
    {"PositiveHeightGivesTheSamePitch", {8, 8, 20, 2, 16, 2}, 36, 18, {52, 50}, {24, 50}},
    {"ZeroHeightStacksLinesLineSpaceApart", {8, 8, 20, 2, 0, 3}, 36, 2, {52, 20}, {24, 20}},
    {"ZeroWrapLeavesMarginsAndGap", {8, 0, 20, 2, -16, 3}, 28, 18, {36, 68}, {16, 68}},
    {"NarrowestNumberFields", {1, 1, 1, 1, 0, 1}, 3, 1, {5, 2}, {3, 2}},
    {"NegativeGapOverlapsThePanels", {3, 90, -30, 2, -16, 1}, 63, 18, {156, 22}, {96, 22}},
    {"NegativeLineSpaceOverlapsTheLines", {8, 140, 20, -20, -16, 3}, 168, -4, {316, 24}, {156, 24}},
    {"WidestPanelsPast32Bits",
     {1, INT32_MAX, 1, 2, -16, 1},
     TwoTo31 + 1,
     18,
     {TwoTo32 + 1, 18},
     {TwoTo31 + 1, 18}},
    {"LowestMarginBelow32Bits",
     {INT32_MIN, 140, 20, 2, -16, 1},
     160 - TwoTo31,
     18,
     {300 - TwoTo32, 16 - TwoTo32},
     {140 - TwoTo32, 16 - TwoTo32}},
    {"LowestFontHeightIsAPitchOf2To31",
     {8, 140, 20, 2, INT32_MIN, 1},
     168,
     TwoTo31 + 2,
     {316, TwoTo31 + 16},
     {156, TwoTo31 + 16}},
    {"LineSpaceBringsATallPairBack",
     {8, 140, 20, INT32_MIN, -1073741924, 2},
     168,
     1073741924 - TwoTo31,
     {316, 216},
     {156, 216}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PairGeometryTest, testing::ValuesIn(geometryCases), RowName);

// The layout hands out the geometry of the lines it broke the text into, and the render sizes the
// surface to that pair and hands the same geometry on to the views.
TEST(PairLayout, CarriesTheGeometryOfItsLines)
{
    const std::u32string text = U"ab#cd#e\r\nf";
    RenderSettings settings;
    settings.panelWidth = 20;
    settings.margin = 4;
    settings.panelGap = 6;
    settings.lineSpace = 1;
    FakeSurface surface(8);
    surface.setFont(settings.font);
    const PairLayout layout = layOutStereoPair(text, settings, surface);
    ASSERT_EQ(layout.lineStarts.size(), 4u);
    EXPECT_EQ(layout.geometry, pairGeometry(settings, 4));

    FakeSurface painted(8);
    EXPECT_EQ(PaintStereoPair(text, settings, painted), layout.geometry);
    EXPECT_EQ(painted.asked, layout.geometry.pair);
}

} // namespace
