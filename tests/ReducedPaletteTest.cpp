#include "ReducedPalette.h"

#include <gtest/gtest.h>

#include <array>

using namespace dovrik;

namespace {

// 768 colours a pixel each, a step apart along red and green: too many for a palette, so that every
// entry stands for about three of them.
QImage crowdedPicture()
{
    QImage picture(32, 24, QImage::Format_RGB32);
    for (int i = 0; i < picture.width() * picture.height(); ++i)
        picture.setPixel(i % picture.width(), i / picture.width(), qRgb(i / 3, i % 3 * 40, 100));
    return picture;
}

TEST(ReducedPalette, KeptColoursComeFirstAndStayExactAmongNeighbours)
{
    const QImage picture = crowdedPicture();
    const QRgb kept = picture.pixel(4, 3);
    const QRgb absent = qRgb(1, 2, 3);
    const std::array<QRgb, 2> wanted{absent, kept};
    const QImage indexed = reducedIndexed(picture, wanted);
    ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.colorCount(), 256);
    // A colour the picture lacks takes no entry.
    EXPECT_EQ(indexed.color(0), kept);
    EXPECT_EQ(indexed.pixelIndex(4, 3), 0);
    const QImage back = indexed.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = back.pixel(x, y);
            const QRgb b = picture.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b))});
        }
    // Measured: 2 levels, where a box holding two of the greens, 40 levels apart, would stray 20.
    EXPECT_LE(largest, 2);
}

TEST(ReducedPalette, APictureThatFitsKeepsEveryColour)
{
    QImage picture(20, 10, QImage::Format_RGB32);
    for (int i = 0; i < 200; ++i)
        picture.setPixel(i % 20, i / 20, qRgb(i, 255 - i, i % 7));
    const std::array<QRgb, 1> wanted{picture.pixel(7, 7)};
    const QImage indexed = reducedIndexed(picture, wanted);
    EXPECT_EQ(indexed.colorCount(), 200);
    EXPECT_EQ(indexed.convertToFormat(QImage::Format_RGB32), picture);
}

} // namespace
