/*
 * Runs one table of picture sizes through formatSizeLimit and checkFormatSize. Each row first has
 * its format's limit compared, then a size at the edge admitted, then, where the row gives one, a
 * size past the edge refused with an error that carries the size, the format and the limit. A
 * limit is inclusive and holds for each side by itself, not for the area.
 */
#include "FormatSizeLimit.h"
#include "ImageSizeLimit.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace dovrik;

namespace {

// A size each format holds at its limit, and one a pixel past it; a bitmap is held to the image size
// limit alone.
struct LimitCase {
    const char* name;
    ImageFileFormat format;
    PixelSize inside;
    // Nothing where the format refuses no size the image size limit admits.
    std::optional<PixelSize> outside;
    // Has to be set wherever outside is, because the test dereferences it once the error is
    // caught.
    std::optional<PixelSize> limit;
};

class CheckFormatSizeTest : public testing::TestWithParam<LimitCase> {};

TEST_P(CheckFormatSizeTest, HoldsTheLargestTheFormatHoldsAndRefusesOneMore)
{
    const LimitCase& row = GetParam();
    EXPECT_EQ(formatSizeLimit(row.format), row.limit);
    EXPECT_NO_THROW(checkFormatSize(row.inside, row.format));
    if (!row.outside)
        return;
    try {
        checkFormatSize(*row.outside, row.format);
        // Reached only when the call above returns normally; an exception of another type passes
        // the catch and fails the test through gtest.
        FAIL() << "the size was admitted";
    } catch (const FormatSizeError& error) {
        EXPECT_EQ(error.size(), *row.outside) << "the error names the size asked for";
        EXPECT_EQ(error.format(), row.format);
        EXPECT_EQ(error.limit(), *row.limit);
    }
}

constexpr PixelSize Jpeg{65500, 65500};
constexpr PixelSize Png{1000000, 1000000};
constexpr PixelSize Gif{65535, 65535};

// The Tall and Wide rows go past one side only: {316, 65501} is narrow but one row too tall, so a
// check of the width alone would admit it.
const LimitCase limitCases[] = {
    {"JpegTall", ImageFileFormat::Jpeg, {316, 65500}, PixelSize{316, 65501}, Jpeg},
    {"JpegWide", ImageFileFormat::Jpeg, {65500, 2}, PixelSize{65501, 2}, Jpeg},
    {"JpegBothSidesAtTheLimit", ImageFileFormat::Jpeg, {65500, 65500}, PixelSize{65501, 65501}, Jpeg},
    {"JpsIsAJpeg", ImageFileFormat::Jps, {316, 65500}, PixelSize{316, 65501}, Jpeg},
    {"MpoPicturesAreJpegs", ImageFileFormat::Mpo, {65500, 32}, PixelSize{65501, 32}, Jpeg},
    {"PngTall", ImageFileFormat::Png, {268, 1000000}, PixelSize{268, 1000001}, Png},
    {"PngWide", ImageFileFormat::Png, {1000000, 268}, PixelSize{1000001, 268}, Png},
    {"PnsIsAPng", ImageFileFormat::Pns, {268, 1000000}, PixelSize{268, 1000001}, Png},
    {"GifTall", ImageFileFormat::Gif, {156, 65535}, PixelSize{156, 65536}, Gif},
    {"GifWide", ImageFileFormat::Gif, {65535, 4096}, PixelSize{65536, 4096}, Gif},
    {"BmpTallestImage", ImageFileFormat::Bmp, {1, MaxImagePixels}, std::nullopt, std::nullopt},
    {"BmpWidestImage", ImageFileFormat::Bmp, {MaxImagePixels, 1}, std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Formats, CheckFormatSizeTest, testing::ValuesIn(limitCases), RowName);

} // namespace
