// Text files in every encoding Dovrik reads: the text and the format found in the bytes, and the
// same bytes back from them.
#include "TextFileCoding.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <string>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

// One file for the round trip: bytes is both the input to decode and the output expected back. It
// is a std::string because UTF-16 files hold NUL bytes; text ends at its first NUL, so no row can
// expect one inside the text.
struct CodingCase {
    const char* name;
    std::string bytes;
    const char16_t* text;
    TextFileFormat format;
};

// Rows whose bytes hold a NUL pass their length, or the string would stop there: Utf16LittleEndian
// is 2 bytes of mark plus 4 units of 2, so 10. Literals are split before an "a" that follows a \x
// escape, which would otherwise take it as another hex digit. Files without a line end are
// expected to report Lf.
const CodingCase codingCases[] = {
    {"Utf8", "ab#cd#\n立体\n", u"ab#cd#\n立体\n", {TextEncoding::Utf8, LineEnds::Lf}},
    {"Utf8WithMarkAndCrLf",
     "\xEF\xBB\xBF"
     "ab\r\n立体",
     u"ab\n立体",
     {TextEncoding::Utf8WithMark, LineEnds::CrLf}},
    {"Utf16LittleEndian",
     std::string("\xFF\xFE"
                 "a\0\r\0\n\0\xCB\x7A",
                 10),
     u"a\n立",
     {TextEncoding::Utf16LittleEndian, LineEnds::CrLf}},
    {"Utf16BigEndian",
     std::string("\xFE\xFF\0a\0\n\x7A\xCB", 8),
     u"a\n立",
     {TextEncoding::Utf16BigEndian, LineEnds::Lf}},
    // 立体 and ません in Shift-JIS, not valid UTF-8.
    {"CodePage932",
     "\x97\xa7\x91\xcc\r\n\x82\xdc\x82\xb9\x82\xf1",
     u"立体\nません",
     {TextEncoding::CodePage932, LineEnds::CrLf}},
    {"OldMacLineEnds", "a\rb\r", u"a\nb\n", {TextEncoding::Utf8, LineEnds::Cr}},
    {"NoLineEnd", "ab", u"ab", {TextEncoding::Utf8, LineEnds::Lf}},
    {"Empty", "", u"", {TextEncoding::Utf8, LineEnds::Lf}},
};

class TextFileCodingTest : public testing::TestWithParam<CodingCase> {};

TEST_P(TextFileCodingTest, ReadsTheTextAndWritesTheSameBytes)
{
    const CodingCase& row = GetParam();
    const std::optional<DecodedText> decoded = decodeTextFile(row.bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, QString::fromUtf16(row.text));
    EXPECT_EQ(decoded->format, row.format);
    // Encodes with the format that was found, not the row's, so the bytes return only if decoding
    // kept all that is needed.
    const EncodedText encoded = encodeTextFile(decoded->text, decoded->format);
    ASSERT_TRUE(encoded.bytes);
    EXPECT_EQ(*encoded.bytes, row.bytes);
}

// GoogleTest needs row names that are unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, TextFileCodingTest, testing::ValuesIn(codingCases), RowName);

TEST(TextFileCoding, MixedLineEndsAllBecomeTheFirstOnes)
{
    const std::optional<DecodedText> decoded = decodeTextFile("a\r\nb\nc\rd");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->text, u"a\nb\nc\nd"_s);
    // The first line end, \r\n, sets the format, so these 8 bytes come back as 10.
    EXPECT_EQ(*encodeTextFile(decoded->text, decoded->format).bytes, "a\r\nb\r\nc\r\nd");
}

TEST(TextFileCoding, BytesOfNoTextAreRefused)
{
    // A NUL, a PNG's first bytes, a broken UTF-8 file with its mark, a lone half of a UTF-16 unit.
    for (const std::string& bytes :
         {std::string("ab\0cd", 5), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
          std::string("\xEF\xBB\xBF\xC3"),
          std::string("\xFF\xFE"
                      "a",
                      3)}) {
        // Tells which input failed, as the loop shares one expectation.
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(decodeTextFile(bytes));
    }
}

TEST(TextFileCoding, ACharacterCodePage932LacksIsNamed)
{
    const EncodedText encoded =
        encodeTextFile(u"立体 ☃ and 😀"_s, {TextEncoding::CodePage932, LineEnds::CrLf});
    EXPECT_FALSE(encoded.bytes);
    // Only the first missing character is named, not the 😀 after it.
    EXPECT_EQ(encoded.unencodable, u"☃"_s);
    const EncodedText emoji = encodeTextFile(u"立体😀"_s, {TextEncoding::CodePage932, LineEnds::CrLf});
    // 😀 takes two UTF-16 units, and both must be reported, not half a pair.
    EXPECT_EQ(emoji.unencodable, u"😀"_s);
}

} // namespace
