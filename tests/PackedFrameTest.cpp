#include "PackedFrame.h"
#include "EyeFrame.h"
#include "OffscreenApplication.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

const QColor background(10, 20, 30);

// An eye whose every pixel differs, so that a misplaced one shows.
QImage eyeOf(int width, int height, int seed)
{
    QImage eye(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            eye.setPixel(x, y, qRgb((seed + 37 * x) % 256, (seed + 71 * y) % 256, (seed * 3 + x * y) % 256));
    return eye;
}

TEST(PackedFrame, EyeIsEnlargedByRepetitionAndCentredOnTheBackground)
{
    const QImage eye = eyeOf(3, 2, 5);
    const QImage frame = eyeInFrame(eye, 11, 9, background);
    ASSERT_EQ(frame.size(), QSize(11, 9));
    // Factor 3 (9 × 6), left (11 - 9) / 2 = 1, top (9 - 6) / 2 = 1.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool inside = x >= 1 && x < 10 && y >= 1 && y < 7;
            const QRgb expected = inside ? eye.pixel((x - 1) / 3, (y - 1) / 3) : background.rgb();
            ASSERT_EQ(frame.pixel(x, y), expected) << x << ", " << y;
        }
}

TEST(PackedFrame, FullPackingsPutTheLeftEyeLeftOrOnTop)
{
    const QImage left = eyeOf(4, 3, 1);
    const QImage right = eyeOf(4, 3, 2);
    const QImage sbs = packedFrame(left, right, {16, 9, FramePacking::SideBySide}, background);
    ASSERT_EQ(sbs.size(), QSize(32, 9));
    EXPECT_EQ(sbs.copy(0, 0, 16, 9), eyeInFrame(left, 16, 9, background));
    EXPECT_EQ(sbs.copy(16, 0, 16, 9), eyeInFrame(right, 16, 9, background));
    const QImage ou = packedFrame(left, right, {16, 9, FramePacking::OverUnder}, background);
    ASSERT_EQ(ou.size(), QSize(16, 18));
    EXPECT_EQ(ou.copy(0, 0, 16, 9), eyeInFrame(left, 16, 9, background));
    EXPECT_EQ(ou.copy(0, 9, 16, 9), eyeInFrame(right, 16, 9, background));
}

int average(int a, int b)
{
    return (a + b + 1) / 2;
}

// Half packings are the full ones with each pair of columns, or of rows, averaged.
TEST(PackedFrame, HalfPackingsAverageTheFullOnesInPairs)
{
    const QImage left = eyeOf(5, 3, 7);
    const QImage right = eyeOf(5, 3, 9);
    const QImage full = packedFrame(left, right, {16, 10, FramePacking::SideBySide}, background);
    const QImage half = packedFrame(left, right, {16, 10, FramePacking::SideBySideHalf}, background);
    ASSERT_EQ(half.size(), QSize(16, 10));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb a = full.pixel(2 * x, y);
            const QRgb b = full.pixel(2 * x + 1, y);
            ASSERT_EQ(half.pixel(x, y), qRgb(average(qRed(a), qRed(b)), average(qGreen(a), qGreen(b)),
                                             average(qBlue(a), qBlue(b))))
                << x << ", " << y;
        }
    const QImage fullOu = packedFrame(left, right, {16, 10, FramePacking::OverUnder}, background);
    const QImage halfOu = packedFrame(left, right, {16, 10, FramePacking::OverUnderHalf}, background);
    ASSERT_EQ(halfOu.size(), QSize(16, 10));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb a = fullOu.pixel(x, 2 * y);
            const QRgb b = fullOu.pixel(x, 2 * y + 1);
            ASSERT_EQ(halfOu.pixel(x, y), qRgb(average(qRed(a), qRed(b)), average(qGreen(a), qGreen(b)),
                                               average(qBlue(a), qBlue(b))))
                << x << ", " << y;
        }
}

TEST(PackedFrame, AnEyeLargerThanTheFrameIsRefused)
{
    EXPECT_THROW(packedFrame(eyeOf(20, 3, 1), eyeOf(20, 3, 2), {16, 9, FramePacking::SideBySide}, background),
                 FrameTooSmallError);
}

} // namespace
