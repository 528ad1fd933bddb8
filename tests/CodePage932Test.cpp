/*
 * Checks the conversions between UTF-8 and code page 932, the UTF-8 validity check, and the two
 * functions that shorten text to a byte limit without splitting a character. Most checks are
 * tables of rows fed to parameterised tests. The last test joins the functions: it converts a
 * string of mixed widths, cuts it at every length, and uses the decoder and the validity check to
 * judge the cuts.
 */
#include "CodePage932.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

using namespace dovrik;

namespace {

// "ＭＳ ゴシック", the face name that a new settings file holds.
const std::string MsGothicUtf8 = "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";
// Two double-byte letters, a one-byte blank and four double-byte katakana: 13 bytes here against
// 19 in UTF-8. The blank at index 4 shifts the pairs after it to odd positions, which the
// truncation tests make use of.
const std::string MsGothicCp932 = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";

struct PairRow {
    std::string name;
    std::string utf8;
    std::string cp932;
};

class BothWaysTest : public testing::TestWithParam<PairRow> {};

TEST_P(BothWaysTest, ConvertsToAndFro)
{
    // The converters return an optional, so a refused text differs from the empty string that the
    // "Empty" row expects. The row must hold the code the encoder picks, not just one that decodes
    // to the same character.
    const PairRow& row = GetParam();
    EXPECT_EQ(utf8ToCp932(row.utf8), row.cp932);
    EXPECT_EQ(cp932ToUtf8(row.cp932), row.utf8);
}

// The rows from "WaveDash" on are where code page 932 and plain Shift_JIS tables part; a converter
// for the wrong one fails them.
INSTANTIATE_TEST_SUITE_P(CodePage932, BothWaysTest,
                         testing::Values(PairRow{"Empty", "", ""}, PairRow{"Ascii", "Arial", "Arial"},
                                         PairRow{"MsGothic", MsGothicUtf8, MsGothicCp932},
                                         PairRow{"HalfWidthKatakana", "\xEF\xBD\xB1\xEF\xBD\xB2", "\xB1\xB2"},
                                         PairRow{"WaveDash", "\xEF\xBD\x9E", "\x81\x60"},
                                         PairRow{"FullWidthMinus", "\xEF\xBC\x8D", "\x81\x7C"},
                                         PairRow{"ParallelTo", "\xE2\x88\xA5", "\x81\x61"},
                                         PairRow{"BackslashStaysBackslash", "C:\\", "C:\\"},
                                         PairRow{"NecCircledDigit", "\xE2\x91\xA0", "\x87\x40"},
                                         PairRow{"IbmRomanNumeral", "\xE2\x85\xB0", "\xFA\x40"}),
                         RowName);

// The text is UTF-8 in the first suite below and code page 932 in the second.
struct RefusedRow {
    std::string name;
    std::string text;
};

class Utf8WithoutCodeTest : public testing::TestWithParam<RefusedRow> {};

TEST_P(Utf8WithoutCodeTest, GivesNothing)
{
    EXPECT_EQ(utf8ToCp932(GetParam().text), std::nullopt);
}

// The first three rows are well-formed UTF-8 with a character that the code page lacks; the last
// two are malformed. "HangulAfterKanji" shows that one such character refuses the whole text
// instead of returning the part before it. A lax decoder would read C0 AF as a slash.
INSTANTIATE_TEST_SUITE_P(CodePage932, Utf8WithoutCodeTest,
                         testing::Values(RefusedRow{"Hangul", "\xEA\xB0\x80"},
                                         RefusedRow{"Emoji", "\xF0\x9F\x98\x80"},
                                         RefusedRow{"HangulAfterKanji", MsGothicUtf8 + "\xEA\xB0\x80"},
                                         RefusedRow{"OverlongSlash", "\xC0\xAF"},
                                         RefusedRow{"CutCharacter", "\xE3\x82"}),
                         RowName);

class InvalidCp932Test : public testing::TestWithParam<RefusedRow> {};

TEST_P(InvalidCp932Test, GivesNothing)
{
    EXPECT_EQ(cp932ToUtf8(GetParam().text), std::nullopt);
}

// A lead byte needs a trail byte of at least 0x40, so one at the end or before a blank (0x20) is
// refused. The other rows are bytes that stand for no character alone.
INSTANTIATE_TEST_SUITE_P(CodePage932, InvalidCp932Test,
                         testing::Values(RefusedRow{"LeadByteAtEnd", "ab\x82"},
                                         RefusedRow{"LeadByteBeforeBlank", "\x81\x20"},
                                         RefusedRow{"Byte80", "\x80"}, RefusedRow{"ByteA0", "\xA0"},
                                         RefusedRow{"ByteFD", "\xFD"}),
                         RowName);

struct Utf8Row {
    std::string name;
    std::string bytes;
    bool valid;
};

class IsValidUtf8Test : public testing::TestWithParam<Utf8Row> {};

TEST_P(IsValidUtf8Test, Judges)
{
    EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
}

// The rows sit on both sides of the limits: ED 9F BF is U+D7FF and valid, ED A0 80 would be the
// surrogate U+D800; F4 8F BF BF is U+10FFFF, the highest code point. Overlong forms hold a value
// that fits fewer bytes, as E0 9F BF does with U+07FF. "NulByte" passes its length because a plain
// literal would end at the NUL, and "\xC3" stands apart from "A", which the escape would otherwise
// take as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Utf8, IsValidUtf8Test,
    testing::Values(
        Utf8Row{"Empty", "", true}, Utf8Row{"Ascii", "Arial", true},
        Utf8Row{"NulByte", std::string("a\0b", 3), true}, Utf8Row{"Kanji", MsGothicUtf8, true},
        Utf8Row{"Emoji", "\xF0\x9F\x98\x80", true}, Utf8Row{"LastBeforeSurrogates", "\xED\x9F\xBF", true},
        Utf8Row{"FirstAfterSurrogates", "\xEE\x80\x80", true},
        Utf8Row{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true}, Utf8Row{"OverlongTwoBytes", "\xC0\x80", false},
        Utf8Row{"OverlongC1", "\xC1\xBF", false}, Utf8Row{"OverlongThreeBytes", "\xE0\x9F\xBF", false},
        Utf8Row{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", false}, Utf8Row{"Surrogate", "\xED\xA0\x80", false},
        Utf8Row{"LastSurrogate", "\xED\xBF\xBF", false}, Utf8Row{"BeyondHighest", "\xF4\x90\x80\x80", false},
        Utf8Row{"FiveByteForm", "\xF8\x88\x80\x80\x80", false}, Utf8Row{"StrayContinuation", "a\x80", false},
        Utf8Row{"CutAtEnd", "\xE3\x82", false},
        Utf8Row{"AsciiInsteadOfContinuation",
                "\xC3"
                "A",
                false},
        Utf8Row{"ByteFF", "\xFF", false}),
    RowName);

struct TruncateRow {
    std::string name;
    std::string bytes;
    std::size_t maxBytes;
    std::string expected;
};

class TruncateUtf8Test : public testing::TestWithParam<TruncateRow> {};

TEST_P(TruncateUtf8Test, CutsOnBoundary)
{
    EXPECT_EQ(truncateUtf8(GetParam().bytes, GetParam().maxBytes), GetParam().expected);
}

// A limit of 5 falls inside the second three-byte character, so the cut goes back to 3. The emoji
// needs bytes 2 to 5, so a limit of 4 leaves just "a".
INSTANTIATE_TEST_SUITE_P(
    Utf8, TruncateUtf8Test,
    testing::Values(TruncateRow{"ShortEnough", "ab", 5, "ab"}, TruncateRow{"ExactFit", "ab", 2, "ab"},
                    TruncateRow{"ZeroBytes", "ab", 0, ""},
                    TruncateRow{"InsideSecondKanji", "\xE3\x81\x82\xE3\x81\x84", 5, "\xE3\x81\x82"},
                    TruncateRow{"AfterSecondKanji", "\xE3\x81\x82\xE3\x81\x84x", 6,
                                "\xE3\x81\x82\xE3\x81\x84"},
                    TruncateRow{"InsideEmoji", "a\xF0\x9F\x98\x80", 4, "a"}),
    RowName);

class TruncateCp932Test : public testing::TestWithParam<TruncateRow> {};

// For 83 81 83 81 and a limit of 3, a walk from the start takes the first pair, finds that the
// second would end at 4, and stops at 2.
TEST_P(TruncateCp932Test, CutsOnBoundary)
{
    EXPECT_EQ(truncateCp932(GetParam().bytes, GetParam().maxBytes), GetParam().expected);
}

// Trail bytes 0x40-0xFC look like ASCII or like lead bytes; the last rows fail a cut that judges a
// byte by its own value instead of walking from the start.
INSTANTIATE_TEST_SUITE_P(
    CodePage932, TruncateCp932Test,
    testing::Values(TruncateRow{"ShortEnough", "ab", 5, "ab"}, TruncateRow{"ZeroBytes", "ab", 0, ""},
                    TruncateRow{"InsideFirstDoubleByte", MsGothicCp932, 1, ""},
                    TruncateRow{"InsideSecondDoubleByte", MsGothicCp932, 3, "\x82\x6C"},
                    TruncateRow{"AtBlank", MsGothicCp932, 5, "\x82\x6C\x82\x72 "},
                    TruncateRow{"HalfWidthKatakanaIsOneByte", "\xB1\xB2\xB3", 2, "\xB1\xB2"},
                    TruncateRow{"LeadByteE0", "\xE0\x40\xE0\x40", 3, "\xE0\x40"},
                    TruncateRow{"TrailLooksLikeLead", "\x83\x81\x83\x81", 3, "\x83\x81"},
                    TruncateRow{"TrailIsBackslash", "\x83\x5C\x83\x5C", 3, "\x83\x5C"},
                    TruncateRow{"TrailIsLetter", "a\x82\x61\x82\x61", 4, "a\x82\x61"}),
    RowName);

TEST(TruncateTest, EveryCutIsTheLongestValidPrefix)
{
    // Mixed widths: ASCII, half-width katakana, double-byte with trail bytes in every range.
    const std::string utf8 = "a" + MsGothicUtf8 +
                             "\xEF\xBD\xB1\xE2\x85\xB0\xEF\xBD\x9E"
                             "b\xF0\x9F\x98\x80";
    // The last four bytes are the emoji, which the code page cannot hold; with it the whole
    // conversion would give nothing.
    const std::optional<std::string> cp932 = utf8ToCp932(utf8.substr(0, utf8.size() - 4));
    ASSERT_TRUE(cp932.has_value());
    for (std::size_t maxBytes = 0; maxBytes <= cp932->size(); ++maxBytes) {
        const std::string cut = truncateCp932(*cp932, maxBytes);
        ASSERT_LE(cut.size(), maxBytes);
        ASSERT_EQ(cut, cp932->substr(0, cut.size()));
        const std::optional<std::string> decoded = cp932ToUtf8(cut);
        ASSERT_TRUE(decoded.has_value()) << "cut at " << maxBytes;
        // A cut below the limit is accepted just when the bytes up to the limit do not decode. At
        // limit 2 the text is "a" and a lone lead byte, so a cut of 1 is right; at limit 3 the
        // pair is complete and a shorter cut fails.
        if (cut.size() < maxBytes) {
            EXPECT_FALSE(cp932ToUtf8(cp932->substr(0, maxBytes)).has_value()) << maxBytes;
        }
    }
    for (std::size_t maxBytes = 0; maxBytes <= utf8.size(); ++maxBytes) {
        const std::string cut = truncateUtf8(utf8, maxBytes);
        ASSERT_LE(cut.size(), maxBytes);
        ASSERT_EQ(cut, utf8.substr(0, cut.size()));
        EXPECT_TRUE(isValidUtf8(cut)) << "cut at " << maxBytes;
        // Here a cut may fall up to three bytes short, as at limit 33, which splits the closing
        // emoji and gives 30.
        if (cut.size() < maxBytes) {
            EXPECT_FALSE(isValidUtf8(utf8.substr(0, maxBytes))) << maxBytes;
        }
    }
}

} // namespace
