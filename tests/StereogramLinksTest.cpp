#include "StereogramLinks.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace dovrik;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinite = std::numeric_limits<float>::infinity();

using Roots = std::vector<std::int32_t>;

std::int32_t subpixelsOf(const StereogramRowShape& shape)
{
    return shape.width * shape.oversampling;
}

Roots linkRow(const std::vector<float>& levels, const StereogramRowShape& shape, StereogramScratch& scratch)
{
    Roots roots(static_cast<std::size_t>(subpixelsOf(shape)), -1);
    linkStereogramRow(levels, shape, roots, scratch);
    return roots;
}

Roots linkRow(const std::vector<float>& levels, const StereogramRowShape& shape)
{
    StereogramScratch scratch;
    return linkRow(levels, shape, scratch);
}

// The separation in subpixels that the header gives a point at level.
std::int32_t separationAt(float level, const StereogramRowShape& shape)
{
    const double change = double{level} * shape.levelStep;
    const double pixels = shape.crossed ? shape.pagePeriod + change : shape.pagePeriod - change;
    return static_cast<std::int32_t>(std::lround(pixels * shape.oversampling));
}

// Whether the eyes fuse the point at subpixel x at separation: its two images share a root, as the
// viewer sees them share a colour. False where an image falls off the row.
bool fusesAt(const Roots& roots, std::int32_t x, std::int32_t separation, std::int32_t row)
{
    const std::int32_t left = x - (separation + (separation & row & 1)) / 2;
    const std::int32_t right = left + separation;
    return left >= 0 && right < static_cast<std::int32_t>(roots.size()) &&
           roots[static_cast<std::size_t>(left)] == roots[static_cast<std::size_t>(right)];
}

bool imagesFit(const Roots& roots, std::int32_t x, std::int32_t separation, std::int32_t row)
{
    const std::int32_t left = x - (separation + (separation & row & 1)) / 2;
    return left >= 0 && left + separation < static_cast<std::int32_t>(roots.size());
}

// The page with the pixels [first, end) at level.
std::vector<float> blockRow(std::int32_t width, std::int32_t first, std::int32_t end, float level)
{
    std::vector<float> levels(static_cast<std::size_t>(width), 0.0f);
    std::fill(levels.begin() + first, levels.begin() + end, level);
    return levels;
}

// A point alone among pixels without a surface links exactly its two images, which pins down where
// they fall, the rounding of odd separations' halves on even and odd rows, and what holes do.
struct LonePointCase {
    const char* name;
    StereogramRowShape shape;
    float level;
    float hole;
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
};

class LonePointTest : public testing::TestWithParam<LonePointCase> {};

TEST_P(LonePointTest, LinksItsTwoImagesAndNothingElse)
{
    const LonePointCase& lone = GetParam();
    std::vector<float> levels(static_cast<std::size_t>(lone.shape.width), lone.hole);
    levels[50] = lone.level;
    const Roots roots = linkRow(levels, lone.shape);

    std::vector<std::pair<std::int32_t, std::int32_t>> shared;
    for (std::int32_t a = 0; a < subpixelsOf(lone.shape); ++a) {
        for (std::int32_t b = a + 1; b < subpixelsOf(lone.shape); ++b) {
            if (roots[static_cast<std::size_t>(a)] == roots[static_cast<std::size_t>(b)])
                shared.emplace_back(a, b);
        }
    }
    EXPECT_EQ(shared, lone.links);
}

constexpr StereogramRowShape lonePixels{.width = 100, .oversampling = 1, .pagePeriod = 8};

const LonePointCase lonePointCases[] = {
    {"EvenSeparation", lonePixels, 0, NaN, {{46, 54}}},
    {"EvenSeparationOnAnOddRow",
     {.width = 100, .oversampling = 1, .pagePeriod = 8, .row = 1},
     0,
     NaN,
     {{46, 54}}},
    {"OddSeparationLeansRightOnAnEvenRow",
     {.width = 100, .oversampling = 1, .pagePeriod = 7},
     0,
     NaN,
     {{47, 54}}},
    {"OddSeparationLeansLeftOnAnOddRow",
     {.width = 100, .oversampling = 1, .pagePeriod = 7, .row = 3},
     0,
     NaN,
     {{46, 53}}},
    {"EverySubpixelOfThePixel",
     {.width = 100, .oversampling = 4, .pagePeriod = 7},
     0,
     NaN,
     {{186, 214}, {187, 215}, {188, 216}, {189, 217}}},
    // 7.3 pixels are 29.2 subpixels, rounded to 29, whose odd half leans left on an odd row.
    {"FractionalPeriodRoundedToSubpixels",
     {.width = 100, .oversampling = 4, .pagePeriod = 7.3, .row = 1},
     0,
     NaN,
     {{185, 214}, {186, 215}, {187, 216}, {188, 217}}},
    {"NearerPointCrossed",
     {.width = 100, .oversampling = 1, .pagePeriod = 7, .levelStep = 2, .crossed = true, .row = 1},
     1,
     NaN,
     {{45, 54}}},
    {"FartherPointParallel",
     {.width = 100, .oversampling = 1, .pagePeriod = 7, .levelStep = 2},
     -1,
     NaN,
     {{46, 55}}},
    {"InfiniteLevelsAreHoles", lonePixels, 0, Infinite, {{46, 54}}},
    {"NegativeInfiniteLevelsAreHoles", lonePixels, 0, -Infinite, {{46, 54}}},
    {"AHoleAmongHolesLinksNothing", lonePixels, NaN, NaN, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LonePointTest, testing::ValuesIn(lonePointCases), RowName);

// A row of one level has no free subpixel but the one period from the middle pixel boundary, and
// every other takes the colour of the one a whole number of periods away in it.
struct FlatRowCase {
    const char* name;
    StereogramRowShape shape;
    float level;
    // A level a hair off the row's on one pixel, which takes the row off its fast path without
    // changing a link.
    bool nudged;
};

class FlatRowTest : public testing::TestWithParam<FlatRowCase> {};

TEST_P(FlatRowTest, RepeatsOnePeriodFromTheMiddle)
{
    const StereogramRowShape& shape = GetParam().shape;
    std::vector<float> levels(static_cast<std::size_t>(shape.width), GetParam().level);
    if (GetParam().nudged)
        levels[7] += 1e-6f;
    const Roots roots = linkRow(levels, shape);

    const std::int32_t middle = subpixelsOf(shape) / 2 / shape.oversampling * shape.oversampling;
    const std::int32_t period = separationAt(GetParam().level, shape);
    for (std::int32_t x = 0; x < subpixelsOf(shape); ++x) {
        const std::int32_t fromMiddle = ((x - middle) % period + period) % period;
        ASSERT_EQ(roots[static_cast<std::size_t>(x)], middle + fromMiddle) << "subpixel " << x;
    }
}

const FlatRowCase flatRowCases[] = {
    {"PagePixels", {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 6}, 0, false},
    {"PageSubpixels", {.width = 300, .oversampling = 8, .pagePeriod = 150, .levelStep = 6}, 0, false},
    {"OddWidthMiddleOnAPixelBoundary", {.width = 301, .oversampling = 8, .pagePeriod = 150}, 0, false},
    {"OddPeriodOnAnOddRow", {.width = 600, .oversampling = 1, .pagePeriod = 121, .row = 1}, 0, false},
    {"CrossedPage",
     {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     0,
     false},
    {"RaisedRow", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}, 1, false},
    {"CrossedSunkRow",
     {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     -1,
     false},
    {"NudgedPage", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}, 0, true},
    {"NudgedCrossedPage",
     {.width = 300, .oversampling = 8, .pagePeriod = 150, .levelStep = 6, .crossed = true, .row = 1},
     0,
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, FlatRowTest, testing::ValuesIn(flatRowCases), RowName);

// A block of one level on the page, the pixels [first, end).
struct BlockCase {
    const char* name;
    StereogramRowShape shape;
    float level;
    std::int32_t first = 250;
    std::int32_t end = 350;
};

// The width in subpixels of the band of the farther surface beside a step between levels that one eye
// cannot see: the eye's ray grazing the nearer surface's edge falls on the farther one where the
// separations' difference has shrunk to nothing at 2 subpixels of separation per subpixel.
double hiddenBand(const BlockCase& block)
{
    return block.shape.oversampling * std::abs(double{block.level}) * block.shape.levelStep / 2;
}

class ReadsTheDepthBackTest : public testing::TestWithParam<BlockCase> {};

TEST_P(ReadsTheDepthBackTest, AtThePagesSeparationAndTheBlocks)
{
    const BlockCase& block = GetParam();
    const StereogramRowShape& shape = block.shape;
    const Roots roots = linkRow(blockRow(shape.width, block.first, block.end, block.level), shape);

    const std::int32_t page = separationAt(0, shape);
    const std::int32_t raised = separationAt(block.level, shape);
    const auto clearance = static_cast<std::int32_t>(std::ceil(hiddenBand(block))) + 2;
    const std::int32_t first = block.first * shape.oversampling;
    const std::int32_t end = block.end * shape.oversampling;
    for (std::int32_t x = 0; x < subpixelsOf(shape); ++x) {
        if (std::abs(x - first) <= clearance || std::abs(x - end) <= clearance)
            continue;
        const bool inBlock = x >= first && x < end;
        const std::int32_t seen = inBlock ? raised : page;
        const std::int32_t other = inBlock ? page : raised;
        if (imagesFit(roots, x, seen, shape.row)) {
            ASSERT_TRUE(fusesAt(roots, x, seen, shape.row)) << "subpixel " << x;
        }
        ASSERT_FALSE(fusesAt(roots, x, other, shape.row)) << "subpixel " << x;
    }
}

const BlockCase readBackCases[] = {
    {"ParallelPixels", {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 6}, 2},
    {"ParallelSubpixels", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}, 2},
    {"CrossedPixels",
     {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     2},
    {"CrossedSubpixels",
     {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     2},
    {"ParallelSunk", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}, -2},
    {"CrossedSunk",
     {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     -2},
    // 120 - 2 × 5.5 = 109 pixels: odd halves on an odd row.
    {"OddSeparationOnAnOddRow",
     {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 5.5, .row = 1},
     2},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadsTheDepthBackTest, testing::ValuesIn(readBackCases), RowName);

// The nearer surface of the row is seen whole, up to its edges. Beside each edge, the farther
// surface's points within the hidden band of the edge, the one whose ray grazes the edge among them,
// link nothing, and all the others link at their separation up to the row's ends: the page one period
// to the side of a raised block, where the block would echo, still reads as the page. A band that ends
// inside a subpixel ends on either subpixel beside it, where the rounding of an odd separation's half
// puts the nearer surface's image, which the nearer link keeps. A block narrower than its bands hides
// their whole width: the eyes' rays there meet the block's sides, which no point stands for.
class HiddenSurfaceTest : public testing::TestWithParam<BlockCase> {};

TEST_P(HiddenSurfaceTest, TheBandOneEyeCannotSeeIsLeftUnlinked)
{
    const BlockCase& block = GetParam();
    const StereogramRowShape& shape = block.shape;
    const Roots roots = linkRow(blockRow(shape.width, block.first, block.end, block.level), shape);

    const bool blockIsNearer = block.level > 0;
    const std::int32_t farther = separationAt(blockIsNearer ? 0 : block.level, shape);
    const double band = hiddenBand(block);
    const std::int32_t first = block.first * shape.oversampling;
    const std::int32_t end = block.end * shape.oversampling;
    const std::int32_t nearer = separationAt(blockIsNearer ? block.level : 0, shape);
    for (std::int32_t x = 0; x < subpixelsOf(shape); ++x) {
        const bool inBlock = x >= first && x < end;
        if (inBlock == blockIsNearer) {
            if (imagesFit(roots, x, nearer, shape.row)) {
                EXPECT_TRUE(fusesAt(roots, x, nearer, shape.row))
                    << "subpixel " << x << " of the nearer surface";
            }
            continue;
        }
        if (!imagesFit(roots, x, farther, shape.row))
            continue;
        // Subpixels from the nearer surface's subpixel nearest to x.
        const std::int32_t fromNearer =
            blockIsNearer ? (x < first ? first - x : x - (end - 1)) : std::min(x - (first - 1), end - x);
        if (fromNearer <= band) {
            EXPECT_FALSE(fusesAt(roots, x, farther, shape.row)) << "subpixel " << x << ", " << fromNearer;
        } else if (fromNearer >= band + 1) {
            EXPECT_TRUE(fusesAt(roots, x, farther, shape.row)) << "subpixel " << x << ", " << fromNearer;
        }
    }
}

const BlockCase hiddenSurfaceCases[] = {
    {"ParallelRaisedPixels", {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 6}, 4},
    {"ParallelRaisedSubpixels", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}, 4},
    {"CrossedRaisedPixels",
     {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     4},
    {"CrossedRaisedSubpixels",
     {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     4},
    {"ParallelSunk", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}, -4},
    {"CrossedSunk",
     {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true},
     -4},
    // Bands of 7.5 pixels. On an odd row, the block's edge points, 105 pixels apart, share an image
    // with the page's points 8 pixels off the edges.
    {"HalfPixelBand", {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 5, .row = 1}, 3},
    {"CrossedHalfPixelBand",
     {.width = 600, .oversampling = 1, .pagePeriod = 120, .levelStep = 5, .crossed = true, .row = 1},
     3},
    // 4 pixels between bands of 12.
    {"NarrowBlock", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}, 4, 298, 302},
    {"CrossedNarrowBlock",
     {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true, .row = 1},
     4,
     298,
     302},
    {"HighStep", {.width = 600, .oversampling = 8, .pagePeriod = 150, .levelStep = 20}, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, HiddenSurfaceTest, testing::ValuesIn(hiddenSurfaceCases), RowName);

struct ShapeCase {
    const char* name;
    StereogramRowShape shape;
};

// A ramp of levels 0, 0.1, …, 1 one pixel each reads back at separations a fraction of a pixel apart,
// in order, instead of in bands of whole pixels.
class FractionalLevelTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(FractionalLevelTest, ARampReadsBackInStepsSmallerThanAPixel)
{
    const StereogramRowShape& shape = GetParam().shape;
    constexpr std::int32_t rampFirst = 295;
    std::vector<float> levels(static_cast<std::size_t>(shape.width));
    for (std::int32_t p = 0; p < shape.width; ++p)
        levels[static_cast<std::size_t>(p)] =
            std::clamp(static_cast<float>(p - rampFirst) * 0.1f, 0.0f, 1.0f);
    const Roots roots = linkRow(levels, shape);

    const std::int32_t page = separationAt(0, shape);
    const std::int32_t top = separationAt(1, shape);
    std::vector<std::int32_t> seen;
    for (std::int32_t p = rampFirst; p <= rampFirst + 10; ++p) {
        const std::int32_t centre = p * shape.oversampling + shape.oversampling / 2;
        std::vector<std::int32_t> fused;
        for (std::int32_t s = std::min(page, top) - 8; s <= std::max(page, top) + 8; ++s) {
            if (fusesAt(roots, centre, s, shape.row))
                fused.push_back(s);
        }
        ASSERT_EQ(fused, std::vector{separationAt(levels[static_cast<std::size_t>(p)], shape)})
            << "pixel " << p;
        seen.push_back(fused.front());
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const std::int32_t step = shape.crossed ? seen[i] - seen[i - 1] : seen[i - 1] - seen[i];
        EXPECT_GT(step, 0) << "ramp pixel " << i;
        EXPECT_LT(step, shape.oversampling) << "ramp pixel " << i;
    }
}

const ShapeCase rampShapes[] = {
    {"Parallel", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6}},
    {"Crossed", {.width = 600, .oversampling = 8, .pagePeriod = 120, .levelStep = 6, .crossed = true}},
};

INSTANTIATE_TEST_SUITE_P(Viewings, FractionalLevelTest, testing::ValuesIn(rampShapes), RowName);

// Text-like rows: runs of page, whole and fractional levels, a few holes.
std::vector<float> textLikeRow(std::int32_t width, std::mt19937& random)
{
    // The page most often; a draw one past the table is a fraction.
    constexpr float kinds[] = {0, 0, 0, 0, 1, 1, 2, -1, NaN};
    std::uniform_int_distribution<std::size_t> kind(0, std::size(kinds));
    std::uniform_real_distribution<float> fraction(-1.0f, 2.0f);
    std::uniform_int_distribution<std::int32_t> runLength(1, 30);
    std::vector<float> levels;
    while (static_cast<std::int32_t>(levels.size()) < width) {
        const std::size_t k = kind(random);
        const float level = k < std::size(kinds) ? kinds[k] : fraction(random);
        levels.insert(levels.end(), static_cast<std::size_t>(runLength(random)), level);
    }
    levels.resize(static_cast<std::size_t>(width));
    return levels;
}

// What each eye sees of the point at x, worked out subpixel by subpixel along its ray: a subpixel
// whose parallel separation lies more than margin under the ray hides the point, and none lying
// within margin of the ray leaves it clearly seen.
struct Sight {
    bool clearLeft = true;
    bool clearRight = true;
    bool hiddenLeft = false;
    bool hiddenRight = false;
};

Sight sightOf(const std::vector<float>& levels, const StereogramRowShape& shape, std::int32_t x,
              double margin)
{
    const auto parallel = [&](std::int32_t subpixel) {
        const float level = levels[static_cast<std::size_t>(subpixel / shape.oversampling)];
        return std::isfinite(level)
                   ? (shape.pagePeriod - double{level} * shape.levelStep) * shape.oversampling
                   : std::numeric_limits<double>::infinity();
    };
    const double own = parallel(x);
    Sight sight;
    for (std::int32_t t = 1; t < subpixelsOf(shape); ++t) {
        const double ray = own - 2.0 * t;
        for (const std::int32_t other : {x - t, x + t}) {
            if (other < 0 || other >= subpixelsOf(shape))
                continue;
            const bool onLeft = other < x;
            if (parallel(other) < ray + margin)
                (onLeft ? sight.clearLeft : sight.clearRight) = false;
            if (parallel(other) < ray - margin)
                (onLeft ? sight.hiddenLeft : sight.hiddenRight) = true;
        }
    }
    return sight;
}

class TextLikeRowTest : public testing::TestWithParam<ShapeCase> {};

// Away from the grazing rays that rounding to subpixels blurs, every point both eyes see is fused at
// its own separation, and no point that one eye sees and the other cannot is: no link of a visible
// point is lost to a farther one, and no hidden one makes an echo.
TEST_P(TextLikeRowTest, FusesWhatBothEyesSeeAndNothingOneEyeCannot)
{
    const StereogramRowShape& shape = GetParam().shape;
    std::mt19937 random(20240611);
    for (int trial = 0; trial < 6; ++trial) {
        const std::vector<float> levels = textLikeRow(shape.width, random);
        const Roots roots = linkRow(levels, shape);
        for (std::int32_t x = 0; x < subpixelsOf(shape); ++x) {
            const std::int32_t root = roots[static_cast<std::size_t>(x)];
            ASSERT_TRUE(root >= 0 && root < subpixelsOf(shape) &&
                        roots[static_cast<std::size_t>(root)] == root)
                << "subpixel " << x << " has the root " << root << ", which is not free";
            const float level = levels[static_cast<std::size_t>(x / shape.oversampling)];
            const std::int32_t separation = std::isfinite(level) ? separationAt(level, shape) : 0;
            if (separation < 1 || !imagesFit(roots, x, separation, shape.row))
                continue;
            const Sight sight = sightOf(levels, shape, x, 3.0);
            if (sight.clearLeft && sight.clearRight) {
                ASSERT_TRUE(fusesAt(roots, x, separation, shape.row))
                    << "trial " << trial << ", subpixel " << x;
            }
            if ((sight.hiddenLeft && sight.clearRight) || (sight.clearLeft && sight.hiddenRight)) {
                ASSERT_FALSE(fusesAt(roots, x, separation, shape.row))
                    << "trial " << trial << ", subpixel " << x;
            }
        }
    }
}

const ShapeCase textLikeShapes[] = {
    {"ParallelPixels", {.width = 300, .oversampling = 1, .pagePeriod = 100, .levelStep = 12}},
    {"ParallelSubpixels", {.width = 300, .oversampling = 8, .pagePeriod = 100, .levelStep = 12, .row = 1}},
    {"CrossedPixels",
     {.width = 300, .oversampling = 1, .pagePeriod = 100, .levelStep = 12, .crossed = true, .row = 1}},
    {"CrossedSubpixels",
     {.width = 300, .oversampling = 8, .pagePeriod = 100, .levelStep = 12, .crossed = true}},
    {"ParallelSmallStep", {.width = 300, .oversampling = 8, .pagePeriod = 150, .levelStep = 2}},
    {"CrossedHighStep",
     {.width = 300, .oversampling = 4, .pagePeriod = 60, .levelStep = 20, .crossed = true}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, TextLikeRowTest, testing::ValuesIn(textLikeShapes), RowName);

// Rows that link nothing leave every subpixel free.
struct UnlinkedRowCase {
    const char* name;
    StereogramRowShape shape;
    std::vector<float> levels;
};

class UnlinkedRowTest : public testing::TestWithParam<UnlinkedRowCase> {};

TEST_P(UnlinkedRowTest, LeavesEverySubpixelFree)
{
    const Roots roots = linkRow(GetParam().levels, GetParam().shape);
    for (std::int32_t x = 0; x < subpixelsOf(GetParam().shape); ++x)
        ASSERT_EQ(roots[static_cast<std::size_t>(x)], x);
}

const UnlinkedRowCase unlinkedRowCases[] = {
    {"OnePixel", {.width = 1, .oversampling = 8, .pagePeriod = 120}, {0}},
    {"OnePixelOneSubpixel", {.width = 1, .oversampling = 1, .pagePeriod = 0.5}, {NaN}},
    {"PeriodLongerThanTheRow",
     {.width = 100, .oversampling = 8, .pagePeriod = 120, .levelStep = 6},
     blockRow(100, 40, 60, 1)},
    {"PeriodOfTheWholeRow", {.width = 100, .oversampling = 1, .pagePeriod = 100}, std::vector<float>(100, 0)},
    {"UnderOneSubpixel", {.width = 100, .oversampling = 8, .pagePeriod = 0.05}, std::vector<float>(100, 0)},
    // Separations of -30 and -60 pixels: the points are nearer than the eyes' crossing.
    {"NearerThanTheEyesFuse",
     {.width = 100, .oversampling = 8, .pagePeriod = 120, .levelStep = 6},
     blockRow(100, 40, 60, 25)},
    {"AllHoles", {.width = 100, .oversampling = 8, .pagePeriod = 12}, std::vector<float>(100, NaN)},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnlinkedRowTest, testing::ValuesIn(unlinkedRowCases), RowName);

TEST(StereogramLinks, AZeroLevelStepPutsEveryLevelOnThePage)
{
    const StereogramRowShape shape{.width = 300, .oversampling = 8, .pagePeriod = 100, .levelStep = 0};
    std::mt19937 random(7);
    std::vector<float> levels = textLikeRow(shape.width, random);
    std::replace_if(
        levels.begin(), levels.end(), [](float level) { return std::isnan(level); }, -3.5f);
    EXPECT_EQ(linkRow(levels, shape), linkRow(std::vector<float>(300, 0), shape));
}

TEST(StereogramLinks, ARowsLinksDoNotDependOnTheRowsBeforeIt)
{
    std::mt19937 random(11);
    const StereogramRowShape wide{.width = 500, .oversampling = 8, .pagePeriod = 150, .levelStep = 10};
    const StereogramRowShape narrow{
        .width = 200, .oversampling = 4, .pagePeriod = 60, .levelStep = 6, .crossed = true, .row = 1};
    const std::vector<float> first = textLikeRow(narrow.width, random);
    const std::vector<float> second = textLikeRow(wide.width, random);

    StereogramScratch scratch;
    const Roots before = linkRow(first, narrow, scratch);
    linkRow(second, wide, scratch);
    linkRow(std::vector<float>(200, 0), narrow, scratch);
    EXPECT_EQ(linkRow(first, narrow, scratch), before);
    EXPECT_EQ(linkRow(first, narrow), before);
}

struct BadShapeCase {
    const char* name;
    StereogramRowShape shape;
    std::size_t levels;
    std::size_t roots;
};

class BadShapeTest : public testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShapeTest, IsRefused)
{
    const std::vector<float> levels(GetParam().levels, 0);
    std::vector<std::int32_t> roots(GetParam().roots);
    StereogramScratch scratch;
    EXPECT_THROW(linkStereogramRow(levels, GetParam().shape, roots, scratch), std::invalid_argument);
}

constexpr double DoubleNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double DoubleInfinity = std::numeric_limits<double>::infinity();

const BadShapeCase badShapeCases[] = {
    {"NoPixels", {.width = 0, .oversampling = 8, .pagePeriod = 10}, 0, 0},
    {"NegativeWidth", {.width = -1, .oversampling = 8, .pagePeriod = 10}, 0, 0},
    {"NoSubpixels", {.width = 10, .oversampling = 0, .pagePeriod = 10}, 10, 0},
    {"ZeroPeriod", {.width = 10, .oversampling = 1, .pagePeriod = 0}, 10, 10},
    {"NegativePeriod", {.width = 10, .oversampling = 1, .pagePeriod = -5}, 10, 10},
    {"PeriodNotANumber", {.width = 10, .oversampling = 1, .pagePeriod = DoubleNaN}, 10, 10},
    {"InfinitePeriod", {.width = 10, .oversampling = 1, .pagePeriod = DoubleInfinity}, 10, 10},
    {"NegativeStep", {.width = 10, .oversampling = 1, .pagePeriod = 5, .levelStep = -1}, 10, 10},
    {"InfiniteStep", {.width = 10, .oversampling = 1, .pagePeriod = 5, .levelStep = DoubleInfinity}, 10, 10},
    {"StepNotANumber", {.width = 10, .oversampling = 1, .pagePeriod = 5, .levelStep = DoubleNaN}, 10, 10},
    {"TooFewLevels", {.width = 10, .oversampling = 2, .pagePeriod = 5}, 9, 20},
    {"TooManyRoots", {.width = 10, .oversampling = 2, .pagePeriod = 5}, 10, 21},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadShapeTest, testing::ValuesIn(badShapeCases), RowName);

} // namespace
