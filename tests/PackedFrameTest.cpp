#include "PackedFrame.h"
#include "EyeFrame.h"
#include "OffscreenApplication.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <vector>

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

// Hands out the pictured area of eye, and notes which areas were asked for.
EyePicture pictureOf(const QImage& eye, std::vector<QRect>& asked)
{
    return [&eye, &asked](const QRect& area) {
        asked.push_back(area);
        return eye.copy(area);
    };
}

TEST(PackedFrame, EachEyeIsEnlargedByRepetitionAndCentredWithTheOddPixelRightAndBelow)
{
    const QImage left = eyeOf(3, 3, 5);
    const QImage right = eyeOf(3, 3, 9);
    std::vector<QRect> asked;
    const QRect all(0, 0, 28, 10);
    const QImage packed = packedFrameArea({{14, 10}, FramePacking::SideBySide}, left.size(), background, all,
                                          pictureOf(left, asked), pictureOf(right, asked));
    ASSERT_EQ(packed.size(), all.size());
    // Factor 3 (9 × 9); of the 5 columns left over 2 go left and 3 right, and the row left over goes
    // below.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 28; ++x) {
            const QImage& eye = x < 14 ? left : right;
            const int frameX = x % 14;
            const bool inside = frameX >= 2 && frameX < 11 && y < 9;
            const QRgb expected = inside ? eye.pixel((frameX - 2) / 3, y / 3) : background.rgb();
            ASSERT_EQ(packed.pixel(x, y), expected) << x << ", " << y;
        }
}

// The preview asks for small parts of a large frame: each eye paints only the pixels the part shows.
TEST(PackedFrame, APartAsksEachEyeOnlyForWhatItShows)
{
    const QImage left = eyeOf(100, 50, 1);
    const QImage right = eyeOf(100, 50, 2);
    std::vector<QRect> askedLeft;
    std::vector<QRect> askedRight;
    const FrameFormat format{{1920, 1080}, FramePacking::SideBySideHalf};
    // Factor 19: the eye stands at (10, 65) in its 1920 × 1080 frame, which the packing halves.
    const QRect part(100, 300, 20, 10);
    const QImage packed = packedFrameArea(format, left.size(), background, part, pictureOf(left, askedLeft),
                                          pictureOf(right, askedRight));
    ASSERT_EQ(packed.size(), part.size());
    // Frame columns 200 to 239 and rows 300 to 309 show eye columns 10 to 12 and rows 12 to 12.
    ASSERT_EQ(askedLeft.size(), 1U);
    EXPECT_EQ(askedLeft[0], QRect(QPoint(10, 12), QPoint(12, 12)));
    EXPECT_TRUE(askedRight.empty());
    EXPECT_EQ(packed.pixel(0, 0), left.pixel(10, 12));
}

TEST(PackedFrame, AnEyeLargerThanItsFrameIsRefusedBeforeAnyPictureIsAskedFor)
{
    const QImage eye = eyeOf(20, 3, 1);
    std::vector<QRect> asked;
    EXPECT_THROW(packedFrameArea({{16, 10}, FramePacking::SideBySide}, eye.size(), background,
                                 QRect(0, 0, 32, 10), pictureOf(eye, asked), pictureOf(eye, asked)),
                 FrameTooSmallError);
    EXPECT_TRUE(asked.empty());
}

} // namespace
