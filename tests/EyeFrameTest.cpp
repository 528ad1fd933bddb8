#include "EyeFrame.h"
#include "TableRows.h"

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

struct PlacementCase {
    const char* name;
    PixelSize eye;
    PixelSize frame;
    EyePlacement placement;
};

class EyePlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(EyePlacementTest, EnlargesByTheLargestWholeFactorAndCentres)
{
    EXPECT_EQ(placeEye(GetParam().eye, GetParam().frame), GetParam().placement);
}

// The factor is the smaller of two whole quotients: for 316 × 32, 1920 / 316 gives 6 and 1080 / 32
// gives 33, so 6 is taken and the offsets are 12 and 444.
const PlacementCase placementCases[] = {
    {"ExactFit", {1920, 1080}, {1920, 1080}, {1, 0, 0}},
    {"WidthDecides", {316, 32}, {1920, 1080}, {6, (1920 - 6 * 316) / 2, (1080 - 6 * 32) / 2}},
    {"HeightDecides", {100, 500}, {1920, 1080}, {2, (1920 - 200) / 2, 40}},
    // An odd remainder puts the extra pixel right and below.
    {"OddRemainders", {3, 2}, {10, 7}, {3, 0, 0}},
    {"OddRemainderOnBothSides", {2, 2}, {7, 5}, {2, 1, 0}},
    {"NeverShrunkToOneFactor", {1919, 1079}, {1920, 1080}, {1, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EyePlacementTest, testing::ValuesIn(placementCases), RowName);

TEST(EyePlacement, AnEyeLargerThanTheFrameIsRefusedWithBothSizes)
{
    // One eye is a single pixel too wide and the other a single pixel too high, so each side is
    // checked by itself.
    for (const PixelSize eye : {PixelSize{1921, 10}, PixelSize{10, 1081}}) {
        try {
            placeEye(eye, {1920, 1080});
            ADD_FAILURE() << "not refused";
        } catch (const FrameTooSmallError& error) {
            EXPECT_EQ(error.eye(), eye);
            EXPECT_EQ(error.frame(), (PixelSize{1920, 1080}));
        }
    }
}

TEST(PackedSize, FullPackingsDoubleTheFrameAndHalfOnesKeepIt)
{
    EXPECT_EQ(packedSize({{1920, 1080}, FramePacking::SideBySide}), (PixelSize{3840, 1080}));
    EXPECT_EQ(packedSize({{1920, 1080}, FramePacking::OverUnder}), (PixelSize{1920, 2160}));
    EXPECT_EQ(packedSize({{1920, 1080}, FramePacking::SideBySideHalf}), (PixelSize{1920, 1080}));
    EXPECT_EQ(packedSize({{3840, 2160}, FramePacking::OverUnderHalf}), (PixelSize{3840, 2160}));
}

// Where a pixel of the left eye's picture lies in the packed frames: its placement in its frame,
// squeezed as the half packings squeeze the frame. A 316 × 32 eye in 1920 × 1080 is enlarged 6 times
// to 1896 × 192, 12 pixels from the frame's left and 444 from its top.
TEST(LeftEyePointInFrames, IsThePlacementInTheLeftEyesFrame)
{
    const PixelSize eye{316, 32};
    const FramePoint corner{0, 0};
    EXPECT_EQ(leftEyePointInFrames({{1920, 1080}, FramePacking::SideBySide}, eye, corner),
              (FramePoint{12, 444}));
    EXPECT_EQ(leftEyePointInFrames({{1920, 1080}, FramePacking::OverUnder}, eye, corner),
              (FramePoint{12, 444}));
    EXPECT_EQ(leftEyePointInFrames({{1920, 1080}, FramePacking::SideBySideHalf}, eye, corner),
              (FramePoint{6, 444}));
    EXPECT_EQ(leftEyePointInFrames({{1920, 1080}, FramePacking::OverUnderHalf}, eye, corner),
              (FramePoint{12, 222}));
    // The pixel (8, 4) of the eye is 6 times as far into the enlarged picture.
    EXPECT_EQ(leftEyePointInFrames({{1920, 1080}, FramePacking::SideBySide}, eye, {8, 4}),
              (FramePoint{12 + 48, 444 + 24}));
    EXPECT_EQ(leftEyePointInFrames({{1920, 1080}, FramePacking::SideBySideHalf}, eye, {8, 4}),
              (FramePoint{30, 444 + 24}));
    EXPECT_THROW(leftEyePointInFrames({{1920, 1080}, FramePacking::SideBySide}, {2000, 10}, corner),
                 FrameTooSmallError);
}

} // namespace
