/*
 * Pins the size limit for images from two sides. A table of sizes goes through checkImageSize,
 * which must return for an admitted size and otherwise throw an ImageSizeError with the expected
 * kind and the size asked for. Plain tests then tie the constants to each other and check
 * tallestImageHeight against checkImageSize, so that the two functions cannot drift apart about
 * where the limit lies.
 */
#include "ImageSizeLimit.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

using namespace dovrik;

namespace {

// 2^28 pixels at four bytes each are 2^30 bytes; stated here apart from MaxImagePixels, so that a
// changed limit fails the table.
constexpr std::int64_t MaxPixels = std::int64_t{1} << 28;

struct SizeCase {
    const char* name;
    PixelSize size;
    // Nothing for a size the limit admits.
    std::optional<ImageSizeError::Kind> refusal;
};

class CheckImageSizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(CheckImageSizeTest, AdmitsAtLeastOnePixelAndAtMostOneGibibyte)
{
    const SizeCase& row = GetParam();
    try {
        checkImageSize(row.size);
        EXPECT_FALSE(row.refusal) << "the size was admitted";
    } catch (const ImageSizeError& error) {
        // Ends the test for a size that should have passed, since the next line reads the
        // optional.
        ASSERT_TRUE(row.refusal) << "the size was refused";
        EXPECT_EQ(error.kind(), *row.refusal);
        EXPECT_EQ(error.size(), row.size) << "the error names the size asked for";
    }
}

using Kind = ImageSizeError::Kind;

// 2^28 + 1 = 17 × 15,790,321: one pixel more than the limit, on sides that neither is 1.
const SizeCase sizeCases[] = {
    {"OnePixel", {1, 1}, std::nullopt},
    {"ExactlyOneGibibyteSquare", {16384, 16384}, std::nullopt},
    {"ExactlyOneGibibyteOneRow", {MaxPixels, 1}, std::nullopt},
    {"ExactlyOneGibibyteOneColumn", {1, MaxPixels}, std::nullopt},
    {"OnePixelMore", {17, 15790321}, Kind::TooLarge},
    {"OneRowMoreThanASquareGibibyte", {16384, 16385}, Kind::TooLarge},
    {"OneRowOfOnePixelMore", {MaxPixels + 1, 1}, Kind::TooLarge},
    {"OneColumnOfOnePixelMore", {1, MaxPixels + 1}, Kind::TooLarge},
    {"LargestSides", {INT64_MAX, INT64_MAX}, Kind::TooLarge},
    {"ZeroWidth", {0, 75}, Kind::TooSmall},
    {"ZeroHeight", {54, 0}, Kind::TooSmall},
    {"NegativeWidth", {-1, 75}, Kind::TooSmall},
    {"NegativeHeightPast32Bits", {300, -4294967280}, Kind::TooSmall},
    {"TooSmallBeforeTooLarge", {INT64_MAX, 0}, Kind::TooSmall},
    {"LowestSides", {INT64_MIN, INT64_MIN}, Kind::TooSmall},
};

INSTANTIATE_TEST_SUITE_P(Cases, CheckImageSizeTest, testing::ValuesIn(sizeCases), RowName);

TEST(ImageSizeLimit, IsOneGibibyteAtFourBytesAPixel)
{
    EXPECT_EQ(MaxImageBytes, 1073741824);
    EXPECT_EQ(MaxImagePixels * BytesPerPixel, MaxImageBytes);
}

TEST(ImageSizeLimit, TallestImageHeightIsTheLastHeightAdmitted)
{
    // 1 and 2^28 divide the limit exactly; 5 and 316 leave a remainder, so the height must round
    // down: 268,435,456 / 5 = 53,687,091.2.
    for (const std::int64_t width : {std::int64_t{1}, std::int64_t{5}, std::int64_t{316}, MaxPixels}) {
        const std::int64_t tallest = tallestImageHeight(width);
        EXPECT_NO_THROW(checkImageSize({width, tallest})) << width;
        EXPECT_THROW(checkImageSize({width, tallest + 1}), ImageSizeError) << width;
    }
    EXPECT_EQ(tallestImageHeight(5), 53687091);
    // One pixel too wide, so not even one row fits.
    EXPECT_EQ(tallestImageHeight(MaxPixels + 1), 0);
}

} // namespace
