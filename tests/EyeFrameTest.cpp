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

} // namespace
