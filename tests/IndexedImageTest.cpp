/*
 * Checks that exactlyIndexed turns a picture of up to 256 colours into an 8-bit indexed image
 * without changing a pixel, and returns nothing for more colours.
 */
#include "IndexedImage.h"

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

// A picture of count colours, each in a run of its own along the rows.
QImage pictureOf(int count)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    // Pixel i gets colour i * count / 1200, 1200 being 40 × 30 pixels, so every index below count
    // occurs; index 256 carries into green, which keeps it distinct from index 0.
    for (int i = 0; i < picture.width() * picture.height(); ++i)
        picture.setPixel(i % picture.width(), i / picture.width(),
                         qRgb((i * count / 1200) % 256, (i * count / 1200) / 256, 7));
    return picture;
}

TEST(IndexedImage, HoldsEveryPixelOfAPictureOfAtMost256Colours)
{
    for (const int colours : {1, 2, 255, 256}) {
        const QImage picture = pictureOf(colours);
        const std::optional<QImage> indexed = exactlyIndexed(picture);
        ASSERT_TRUE(indexed) << colours;
        EXPECT_EQ(indexed->format(), QImage::Format_Indexed8);
        EXPECT_EQ(indexed->colorCount(), colours);
        EXPECT_EQ(indexed->convertToFormat(QImage::Format_RGB32), picture) << colours;
    }
}

TEST(IndexedImage, RefusesAPictureOfMoreColours)
{
    EXPECT_FALSE(exactlyIndexed(pictureOf(257)));
    EXPECT_FALSE(exactlyIndexed(pictureOf(1200)));
}

} // namespace
