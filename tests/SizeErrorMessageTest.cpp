/*
 * Checks the Japanese text built from an ImageSizeError: each row gives a size and a kind, and the
 * whole message must match.
 */
#include "SizeErrorMessage.h"
#include "TableRows.h"

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

struct MessageCase {
    const char* name;
    PixelSize size;
    ImageSizeError::Kind kind;
    const char* message;
};

class SizeErrorMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(SizeErrorMessageTest, NamesTheWidthThenTheHeightAndWhatIsWrong)
{
    const MessageCase& row = GetParam();
    EXPECT_EQ(sizeErrorMessage(ImageSizeError(row.size, row.kind)), row.message);
}

// The large heights lie beyond 32 bits: 4294967314 is 2^32 + 18 and -4294967280 is 16 - 2^32, so a
// narrowed value would print as 18 or 16.
const MessageCase messageCases[] = {
    {"TooLarge",
     {316, 4294967314},
     ImageSizeError::Kind::TooLarge,
     "画像の大きさ 316 × 4294967314 ピクセルは大きすぎます"},
    {"TooSmall",
     {300, -4294967280},
     ImageSizeError::Kind::TooSmall,
     "画像の大きさ 300 × -4294967280 ピクセルは小さすぎます"},
    {"NoMemory",
     {316, 800018},
     ImageSizeError::Kind::NoMemory,
     "画像の大きさ 316 × 800018 ピクセルを確保するメモリが足りません"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SizeErrorMessageTest, testing::ValuesIn(messageCases), RowName);

} // namespace
