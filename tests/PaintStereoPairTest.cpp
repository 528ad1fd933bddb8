#include "PaintStereoPair.h"
#include "FakeSurface.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace dovrik;

namespace {

constexpr Color textColor = Color::rgb(0x33, 0x22, 0x11);
constexpr Color background = Color::rgb(0x66, 0x55, 0x44);
constexpr Color stripe = Color::rgb(0x99, 0x88, 0x77);

constexpr const char32_t* workedExampleText = U"ab#cd#e\r\nf";

RenderSettings workedExampleSettings()
{
    RenderSettings settings;
    settings.font.height = -16;
    settings.font.color = textColor;
    settings.pageColor = background;
    settings.panelWidth = 20;
    settings.margin = 4;
    settings.panelGap = 6;
    settings.shift = 2;
    settings.lineSpace = 1;
    settings.referenceStripes = true;
    settings.stripeColor = stripe;
    return settings;
}

TEST(PaintStereoPair, WorkedExample)
{
    FakeSurface surface(8);
    PaintStereoPair(workedExampleText, workedExampleSettings(), surface);

    EXPECT_EQ(surface.width, 54);
    EXPECT_EQ(surface.height, 75);
    const std::vector<FakeFill> fills = {
        {background, 0, 0, 54, 75},
        {stripe, -11, 0, 39, 75},
        {stripe, 15, 0, 65, 75},
    };
    EXPECT_EQ(surface.fills, fills);
    const std::vector<FakeDraw> draws = {
        {4, 4, U'a', textColor},   {30, 4, U'a', textColor},  {12, 4, U'b', textColor},
        {38, 4, U'b', textColor},  {6, 21, U'c', textColor},  {28, 21, U'c', textColor},
        {14, 21, U'd', textColor}, {36, 21, U'd', textColor}, {4, 38, U'e', textColor},
        {30, 38, U'e', textColor}, {4, 55, U'f', textColor},  {30, 55, U'f', textColor},
    };
    EXPECT_EQ(surface.draws, draws);
}

TEST(PaintStereoPair, SetsFontAndSizeBeforePaintingAndDrawsLast)
{
    FakeSurface surface(8);
    PaintStereoPair(workedExampleText, workedExampleSettings(), surface);
    const auto& calls = surface.calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "SetFont");
    EXPECT_EQ(calls[1], "SetSize");
    EXPECT_EQ(calls[2], "FillRect");
    const auto firstDraw = std::find(calls.begin(), calls.end(), "DrawChar");
    EXPECT_TRUE(std::all_of(firstDraw, calls.end(), [](const std::string& c) { return c == "DrawChar"; }));
    EXPECT_EQ(surface.font, workedExampleSettings().font);
}

// A part of the pair gets what the whole pair gets there, moved by the part's corner; lines whose
// ink cannot reach it are passed by. The worked example's lines stand at rows 4, 21, 38 and 55, and
// the part's rows 30 to 39 are within reach of the third line alone.
TEST(PaintStereoPair, AreaPaintsTheLinesThatReachItWhereTheWholePairHasThem)
{
    const RenderSettings settings = workedExampleSettings();
    FakeSurface whole(8);
    PaintStereoPair(workedExampleText, settings, whole);

    FakeSurface part(8);
    part.reach = 2;
    part.setFont(settings.font);
    const PairLayout layout = layOutStereoPair(workedExampleText, settings, part);
    EXPECT_EQ(layout.geometry.pair, (PixelSize{whole.width, whole.height}));
    const ImageArea area{10, 30, 20, 10};
    paintStereoPairArea(settings, layout, area, part);

    const std::vector<FakeFill> fills = {
        {background, 0, 0, 20, 10},
        {stripe, -21, 0, 29, 10},
        {stripe, 5, 0, 55, 10},
    };
    EXPECT_EQ(part.fills, fills);
    std::vector<FakeDraw> draws;
    for (const FakeDraw& draw : whole.draws)
        if (draw.y == 38)
            draws.push_back({draw.x - area.left, draw.y - area.top, draw.ch, draw.color});
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(part.draws, draws);
}

// Geometry and depth cases on the start values (Margin 8, MidSpace 20, Shift 1, LineSpace 2,
// Height -16), each changing what it needs.
struct PaintCase {
    const char* name;
    void (*adjust)(std::u32string& text, RenderSettings&);
    std::int32_t width, height;
    std::vector<FakeFill> fills;
    std::vector<FakeDraw> draws;
};

class PaintStereoPairCases : public testing::TestWithParam<PaintCase> {};

TEST_P(PaintStereoPairCases, PaintsAsExpected)
{
    const PaintCase& c = GetParam();
    std::u32string text;
    RenderSettings settings;
    settings.font.color = textColor;
    c.adjust(text, settings);
    FakeSurface surface(8);
    PaintStereoPair(text, settings, surface);
    EXPECT_EQ(surface.width, c.width);
    EXPECT_EQ(surface.height, c.height);
    EXPECT_EQ(surface.fills, c.fills);
    EXPECT_EQ(surface.draws, c.draws);
}

const PaintCase paintCases[] = {
    {"StartValuesEmptyText",
     [](std::u32string&, RenderSettings&) {},
     316,
     32,
     {{Color::White, 0, 0, 316, 32}},
     {}},
    {"StartValuesWithStripes",
     [](std::u32string&, RenderSettings& s) { s.referenceStripes = true; },
     316,
     32,
     {{Color::White, 0, 0, 316, 32}, {Color::Silver, 53, 0, 103, 32}, {Color::Silver, 213, 0, 263, 32}},
     {}},
    {"OddWrapTruncatesStripeOffset",
     [](std::u32string&, RenderSettings& s) {
         s.referenceStripes = true;
         s.panelWidth = 141;
     },
     318,
     32,
     {{Color::White, 0, 0, 318, 32}, {Color::Silver, 53, 0, 103, 32}, {Color::Silver, 214, 0, 264, 32}},
     {}},
    {"MarkersOnlyDrawNothing",
     [](std::u32string& text, RenderSettings&) { text = U"#\r\n##"; },
     316,
     32,
     {{Color::White, 0, 0, 316, 32}},
     {}},
    {"MarkerBeforeLastThreeRaisesThem",
     [](std::u32string& text, RenderSettings& s) {
         text = U"a#bcd";
         s.shift = 3;
     },
     316,
     32,
     {{Color::White, 0, 0, 316, 32}},
     {{8, 8, U'a', textColor},
      {168, 8, U'a', textColor},
      {19, 8, U'b', textColor},
      {173, 8, U'b', textColor},
      {27, 8, U'c', textColor},
      {181, 8, U'c', textColor},
      {35, 8, U'd', textColor},
      {189, 8, U'd', textColor}}},
    {"MarkerAtEndChangesNothing",
     [](std::u32string& text, RenderSettings&) { text = U"a#"; },
     316,
     32,
     {{Color::White, 0, 0, 316, 32}},
     {{8, 8, U'a', textColor}, {168, 8, U'a', textColor}}},
    {"ShiftLargerThanGapCrossesIntoOtherPanel",
     [](std::u32string& text, RenderSettings& s) {
         text = U"a#b";
         s.panelWidth = 16;
         s.panelGap = 2;
         s.shift = 10;
     },
     50,
     32,
     {{Color::White, 0, 0, 50, 32}},
     {{8, 8, U'a', textColor}, {26, 8, U'a', textColor}, {26, 8, U'b', textColor}, {24, 8, U'b', textColor}}},
    {"PositiveHeightGivesTheSamePitch",
     [](std::u32string& text, RenderSettings& s) {
         text = U"ab";
         s.panelWidth = 8;
         s.font.height = 16;
     },
     52,
     2 * 16 + 16 + 2,
     {{Color::White, 0, 0, 52, 50}},
     {{8, 8, U'a', textColor},
      {36, 8, U'a', textColor},
      {8, 26, U'b', textColor},
      {36, 26, U'b', textColor}}},
    {"ZeroHeightStacksLinesLineSpaceApart",
     [](std::u32string& text, RenderSettings& s) {
         text = U"abc";
         s.panelWidth = 8;
         s.font.height = 0;
     },
     52,
     2 * 8 + 2 * 2,
     {{Color::White, 0, 0, 52, 20}},
     {{8, 8, U'a', textColor},
      {36, 8, U'a', textColor},
      {8, 10, U'b', textColor},
      {36, 10, U'b', textColor},
      {8, 12, U'c', textColor},
      {36, 12, U'c', textColor}}},
    {"ZeroWrapPutsEveryCharacterOnALineOfItsOwn",
     [](std::u32string& text, RenderSettings& s) {
         text = U"ab";
         s.panelWidth = 0;
     },
     36,
     3 * 16 + 16 + 2 * 2,
     {{Color::White, 0, 0, 36, 68}},
     {{8, 26, U'a', textColor},
      {28, 26, U'a', textColor},
      {8, 44, U'b', textColor},
      {28, 44, U'b', textColor}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PaintStereoPairCases, testing::ValuesIn(paintCases), RowName);

TEST(PaintStereoPair, DepthRunsOnAcrossLines)
{
    const std::u32string text = U"#ab\r\ncd#e";
    RenderSettings settings;
    settings.panelWidth = 16;
    settings.shift = 4;
    FakeSurface surface(8);
    PaintStereoPair(text, settings, surface);
    // Left copies of c and d stay raised on the second line; e comes back down.
    ASSERT_EQ(surface.draws.size(), 10u);
    EXPECT_EQ(surface.draws[4].x, 8 + 4);
    EXPECT_EQ(surface.draws[6].x, 16 + 4);
    EXPECT_EQ(surface.draws[8].x, 8);
    EXPECT_EQ(surface.draws[8].y, 8 + 2 * 18);
}

// Levels: "#2" and "#-1" set levels, a plain '#' flips to the page from any level and up from it,
// "##" draws a '#' at the level in force, "#0" returns to the page. One line, margin 4, panels of
// 100 with a gap of 6: the right panel starts at column 110; every character 8 wide.
TEST(PaintStereoPair, LevelsPutEachCharacterAtItsOwnDepth)
{
    const std::u32string text = U"a#2b#-1c#d#e##f#0g";
    RenderSettings settings;
    settings.depth = DepthSyntax::Levels;
    settings.font.color = textColor;
    settings.panelWidth = 100;
    settings.margin = 4;
    settings.panelGap = 6;
    settings.shift = 3;
    FakeSurface surface(8);
    PaintStereoPair(text, settings, surface);
    const std::vector<FakeDraw> draws = {
        {4, 4, U'a', textColor},  {110, 4, U'a', textColor}, // page
        {18, 4, U'b', textColor}, {112, 4, U'b', textColor}, // level 2: 6 pixels
        {17, 4, U'c', textColor}, {129, 4, U'c', textColor}, // level -1: 3 pixels the other way
        {28, 4, U'd', textColor}, {134, 4, U'd', textColor}, // flipped back to the page
        {39, 4, U'e', textColor}, {139, 4, U'e', textColor}, // flipped up to level 1
        {47, 4, U'#', textColor}, {147, 4, U'#', textColor}, // drawn, and as wide as any character
        {55, 4, U'f', textColor}, {155, 4, U'f', textColor},
        {60, 4, U'g', textColor}, {166, 4, U'g', textColor}, // page
    };
    EXPECT_EQ(surface.draws, draws);
    EXPECT_EQ(surface.width, 4 + 100 + 6 + 100 + 4);
}

// Without levels the same text reads as today: every '#' flips, and digits and '-' are drawn.
TEST(PaintStereoPair, WithoutLevelsEveryMarkerFlips)
{
    const std::u32string text = U"a#2##-1";
    RenderSettings settings;
    settings.panelWidth = 100;
    settings.margin = 0;
    settings.panelGap = 0;
    settings.shift = 3;
    FakeSurface surface(8);
    PaintStereoPair(text, settings, surface);
    std::vector<std::pair<char32_t, std::int32_t>> left;
    for (std::size_t i = 0; i < surface.draws.size(); i += 2)
        left.emplace_back(surface.draws[i].ch, surface.draws[i].x);
    const std::vector<std::pair<char32_t, std::int32_t>> expected = {
        {U'a', 0}, {U'2', 8 + 3}, {U'-', 16 + 3}, {U'1', 24 + 3}};
    EXPECT_EQ(left, expected);
}

// A level runs on across line ends, as the raised state does.
TEST(PaintStereoPair, LevelsRunOnAcrossLines)
{
    const std::u32string text = U"#-2ab\r\ncd#0e";
    RenderSettings settings;
    settings.depth = DepthSyntax::Levels;
    settings.panelWidth = 16;
    settings.shift = 4;
    FakeSurface surface(8);
    PaintStereoPair(text, settings, surface);
    ASSERT_EQ(surface.draws.size(), 10u);
    EXPECT_EQ(surface.draws[4].x, 8 - 8); // c, left copy, 2 × 4 to the left
    EXPECT_EQ(surface.draws[5].x, 8 + 16 + 20 + 8);
    EXPECT_EQ(surface.draws[8].x, 8); // e, back on the page, opens the third line
    EXPECT_EQ(surface.draws[8].y, 8 + 2 * 18);
}

// The largest levels at the largest Shift the number field allows, and at one only a half-typed
// field can hold, where the product leaves 32 bits and wraps as any position does.
TEST(PaintStereoPair, LargestLevelsMultiplyExactlyAndThenWrap)
{
    const std::u32string text = U"#9a#-9b";
    RenderSettings settings;
    settings.depth = DepthSyntax::Levels;
    settings.panelWidth = 100;
    settings.margin = 0;
    settings.panelGap = 0;
    for (const std::int32_t shift : {100, INT32_MAX}) {
        settings.shift = shift;
        FakeSurface surface(8);
        PaintStereoPair(text, settings, surface);
        ASSERT_EQ(surface.draws.size(), 4u);
        const auto wrapped = [](std::int64_t x) {
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(x));
        };
        EXPECT_EQ(surface.draws[0].x, wrapped(9 * std::int64_t{shift})) << shift;
        EXPECT_EQ(surface.draws[1].x, wrapped(100 - 9 * std::int64_t{shift})) << shift;
        EXPECT_EQ(surface.draws[2].x, wrapped(8 - 9 * std::int64_t{shift})) << shift;
        EXPECT_EQ(surface.draws[3].x, wrapped(108 + 9 * std::int64_t{shift})) << shift;
    }
}

TEST(PaintStereoPair, RefusedSizeStopsTheRenderAndKeepsTheSurface)
{
    FakeSurface surface(8);
    PaintStereoPair(U"", RenderSettings{}, surface);
    const auto drawsBefore = surface.draws.size();
    const auto fillsBefore = surface.fills.size();

    const std::u32string hugeText(200000, U'x');
    RenderSettings huge;
    huge.panelWidth = 8;
    EXPECT_THROW(PaintStereoPair(hugeText, huge, surface), std::runtime_error);
    EXPECT_EQ(surface.width, 316);
    EXPECT_EQ(surface.height, 32);
    EXPECT_EQ(surface.draws.size(), drawsBefore);
    EXPECT_EQ(surface.fills.size(), fillsBefore);
}

std::u32string linesOfA(int count)
{
    std::u32string text = U"a";
    for (int line = 1; line < count; ++line)
        text += U"\r\na";
    return text;
}

// Sizes past the 32-bit range, on the start values (one line of "a" fits the panel). In 32 bits
// each wrapped round to a size that looked too small, or that could even be drawn; the surface must
// be asked for the true size, which it refuses.
struct TrueSizeCase {
    const char* name;
    void (*adjust)(std::u32string& text, RenderSettings&);
    std::int64_t height, width;
};

class TrueSizeTest : public testing::TestWithParam<TrueSizeCase> {};

TEST_P(TrueSizeTest, AsksForTheTrueSizeAndKeepsTheSurface)
{
    const TrueSizeCase& c = GetParam();
    FakeSurface surface(8);
    PaintStereoPair(U"", RenderSettings{}, surface);
    const std::vector<FakeFill> fills = surface.fills;

    std::u32string text;
    RenderSettings settings;
    c.adjust(text, settings);
    EXPECT_THROW(PaintStereoPair(text, settings, surface), std::runtime_error);
    EXPECT_EQ(surface.asked.height, c.height);
    EXPECT_EQ(surface.asked.width, c.width);
    EXPECT_EQ(surface.width, 316);
    EXPECT_EQ(surface.height, 32);
    EXPECT_EQ(surface.fills, fills);
    EXPECT_TRUE(surface.draws.empty());
}

// 12 points at 96 pixels per inch times 2^23: a 2^27-pixel line pitch.
constexpr std::int32_t TallFont = -134217728;

const TrueSizeCase trueSizeCases[] = {
    {"SixteenTallLinesWrappedToNegative",
     [](std::u32string& text, RenderSettings& s) {
         text = linesOfA(16);
         s.font.height = TallFont;
     },
     16 * std::int64_t{134217728} + 2 * 8 + 15 * 2, 316},
    {"ThirtyTwoTallLinesWrappedToSeventyEight",
     [](std::u32string& text, RenderSettings& s) {
         text = linesOfA(32);
         s.font.height = TallFont;
     },
     32 * std::int64_t{134217728} + 2 * 8 + 31 * 2, 316},
    {"LowestHeightIsTwoToTheThirtyFirst",
     [](std::u32string&, RenderSettings& s) { s.font.height = INT32_MIN; }, (std::int64_t{1} << 31) + 16,
     316},
    {"WidestPanelsWrappedToOnePixel",
     [](std::u32string&, RenderSettings& s) {
         s.panelWidth = INT32_MAX;
         s.margin = 1;
         s.panelGap = 1;
     },
     16 + 2, 2 + 2 * std::int64_t{INT32_MAX} + 1},
    {"LowestMarginWrappedToADrawableImage", [](std::u32string&, RenderSettings& s) { s.margin = INT32_MIN; },
     16 + 2 * std::int64_t{INT32_MIN}, 2 * std::int64_t{INT32_MIN} + 280 + 20},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrueSizeTest, testing::ValuesIn(trueSizeCases), RowName);

// A size that is granted draws as the 32-bit geometry always drew it, even where a product on the
// way wraps: the pitch of 2^30 + 100 pixels doubled passes 2^31, and the line space of -2^31 brings
// the height back to 216. The second line's top wraps far above the image.
TEST(PaintStereoPair, GrantedSizeWhoseProductsPassTheRangeDrawsAsBefore)
{
    const std::u32string text = U"a\r\nb";
    RenderSettings settings;
    settings.font.height = -(1073741824 + 100);
    settings.font.color = textColor;
    settings.lineSpace = INT32_MIN;
    FakeSurface surface(8);
    PaintStereoPair(text, settings, surface);
    EXPECT_EQ(surface.width, 316);
    EXPECT_EQ(surface.height, 216);
    EXPECT_EQ(surface.fills, (std::vector<FakeFill>{{Color::White, 0, 0, 316, 216}}));
    const std::int32_t secondTop = 8 + 1073741924 + INT32_MIN;
    const std::vector<FakeDraw> draws = {
        {8, 8, U'a', textColor},
        {168, 8, U'a', textColor},
        {8, secondTop, U'b', textColor},
        {168, secondTop, U'b', textColor},
    };
    EXPECT_EQ(surface.draws, draws);
}

TEST(PaintStereoPair, ExtremeLayoutNumbersNeverOverflow)
{
    // Values a half-typed number field can hold. The size is exact in 64 bits and the rest of the
    // geometry wraps in 32 (the sanitizer build catches any overflow); the render either paints the
    // image it sized or the size is refused.
    const std::int32_t extremes[] = {INT32_MIN, -1, 0, 1, INT32_MAX};
    for (const std::int32_t a : extremes) {
        for (const std::int32_t b : extremes) {
            const std::u32string text = U"a#b\r\nc";
            RenderSettings settings;
            settings.referenceStripes = true;
            settings.panelWidth = a;
            settings.margin = b;
            settings.panelGap = a;
            settings.lineSpace = b;
            settings.shift = a;
            settings.font.height = b;
            FakeSurface surface(8);
            try {
                PaintStereoPair(text, settings, surface);
            } catch (const std::runtime_error&) {
                EXPECT_TRUE(surface.draws.empty());
                continue;
            }
            ASSERT_FALSE(surface.fills.empty());
            EXPECT_EQ(surface.fills.front(), (FakeFill{Color::White, 0, 0, surface.width, surface.height}));
        }
    }
}

} // namespace
