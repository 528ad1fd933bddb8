#include "ColorText.h"
#include "ErrorText.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace dovrik;

namespace {

constexpr TColor bits(std::uint32_t pattern)
{
    return static_cast<TColor>(pattern);
}

std::string upperAscii(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

TEST(ColorIdentsTest, RowsKeepTheirPlaces)
{
    // The table is public with its rows in a fixed order; a row from each block catches a shift.
    struct Place {
        std::size_t row;
        std::string_view name;
        TColor value;
    };
    const Place places[] = {
        {1, "clBlack", clBlack},
        {9, "clSilver", clSilver},
        {16, "clWhite", clWhite},
        {17, "clMoneyGreen", 0x00C0DCC0},
        {20, "clMedGray", 0x00A4A0A0},
        {21, "clActiveBorder", bits(0x8000000A)},
        {25, "clBtnFace", clBtnFace},
        {30, "clDefault", clDefault},
        {46, "clNone", clNone},
        {47, "clScrollBar", bits(0x80000000)},
        {48, "cl3DDkShadow", bits(0x80000015)},
        {52, "clWindowText", clWindowText},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.row);
        EXPECT_EQ(ColorIdents[place.row - 1].name, place.name);
        EXPECT_EQ(ColorIdents[place.row - 1].value, place.value);
    }
}

TEST(ColorIdentsTest, ValuesAndFoldedNamesAreUnique)
{
    std::set<TColor> values;
    std::set<std::string> names;
    for (const NamedColor& entry : ColorIdents) {
        EXPECT_TRUE(values.insert(entry.value).second) << entry.name;
        EXPECT_TRUE(names.insert(upperAscii(entry.name)).second) << entry.name;
    }
}

TEST(ColorIdentsTest, SystemColorsCoverIndexes0To30Except25)
{
    std::set<int> indexes;
    for (const NamedColor& entry : ColorIdents) {
        if (isSystemColor(entry.value)) {
            EXPECT_EQ(static_cast<std::uint32_t>(entry.value) & 0x7FFFFF00u, 0u) << entry.name;
            EXPECT_TRUE(indexes.insert(systemColorIndex(entry.value)).second) << entry.name;
        }
    }
    std::set<int> expected;
    for (int index = 0; index <= 30; ++index) {
        if (index != 25)
            expected.insert(index);
    }
    EXPECT_EQ(indexes, expected);
}

struct ColorToTextRow {
    std::string name;
    TColor color;
    std::string text;
};

class ColorToTextTest : public testing::TestWithParam<ColorToTextRow> {};

TEST_P(ColorToTextTest, GivesIdentifierOrHexPattern)
{
    EXPECT_EQ(colorToText(GetParam().color), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ColorToTextTest,
    testing::Values(ColorToTextRow{"Black", 0, "clBlack"}, ColorToTextRow{"Red", 0x000000FF, "clRed"},
                    ColorToTextRow{"White", 0x00FFFFFF, "clWhite"},
                    ColorToTextRow{"WindowText", bits(0x80000008), "clWindowText"},
                    ColorToTextRow{"BtnFace", bits(0x8000000F), "clBtnFace"},
                    ColorToTextRow{"DigitInName", bits(0x80000016), "cl3DLight"},
                    ColorToTextRow{"None", 0x1FFFFFFF, "clNone"},
                    ColorToTextRow{"Default", 0x20000000, "clDefault"},
                    ColorToTextRow{"PlainRgb", 0x00123456, "$00123456"},
                    ColorToTextRow{"HexLettersUpperCase", 0x00ABCDEF, "$00ABCDEF"},
                    ColorToTextRow{"OnePaddedToEightDigits", 1, "$00000001"},
                    ColorToTextRow{"SystemIndex25HasNoRow", bits(0x80000019), "$80000019"},
                    ColorToTextRow{"SystemIndexPast30", bits(0x8000001F), "$8000001F"},
                    ColorToTextRow{"SystemValueWithHighBits", bits(0x80000108), "$80000108"},
                    ColorToTextRow{"MinusOneAsPattern", -1, "$FFFFFFFF"},
                    ColorToTextRow{"Int32MinIsScrollBar", std::numeric_limits<TColor>::min(), "clScrollBar"},
                    ColorToTextRow{"Int32Max", std::numeric_limits<TColor>::max(), "$7FFFFFFF"}),
    RowName);

struct ParseRow {
    std::string name;
    std::string text;
    std::int32_t value;
};

class TextToColorTest : public testing::TestWithParam<ParseRow> {};

TEST_P(TextToColorTest, GivesColor)
{
    EXPECT_EQ(textToColor(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextToColorTest,
    testing::Values(ParseRow{"Identifier", "clWhite", 0x00FFFFFF},
                    ParseRow{"UpperCase", "CLWHITE", 0x00FFFFFF},
                    ParseRow{"LowerCase", "clwhite", 0x00FFFFFF},
                    ParseRow{"SystemColor", "clWindowText", bits(0x80000008)},
                    ParseRow{"DigitInIdentifier", "CL3dlIGHT", bits(0x80000016)},
                    ParseRow{"LastRow", "clwindowtext", bits(0x80000008)},
                    ParseRow{"Decimal", "255", 0x000000FF}, ParseRow{"DollarHex", "$FF", 0x000000FF},
                    ParseRow{"LowerHexDigits", "$ff", 0x000000FF}, ParseRow{"ZeroXHex", "0xFF", 0x000000FF},
                    ParseRow{"ZeroUpperXHex", "0XFF", 0x000000FF}, ParseRow{"XHex", "xFF", 0x000000FF},
                    ParseRow{"DecimalWhite", "16777215", 0x00FFFFFF}, ParseRow{"MinusOne", "-1", -1},
                    ParseRow{"AllBitsHex", "$FFFFFFFF", -1},
                    ParseRow{"NumberOfUnnamedSystemColor", "$80000019", bits(0x80000019)},
                    ParseRow{"LeadingBlankBeforeNumber", " 12", 12}),
    RowName);

struct ColorFailRow {
    std::string name;
    std::string text;
    std::string message;
};

class TextToColorFailTest : public testing::TestWithParam<ColorFailRow> {};

TEST_P(TextToColorFailTest, FailsWithWholeTextInMessage)
{
    try {
        textToColor(GetParam().text);
        FAIL() << "no error";
    } catch (const ConvertError& error) {
        EXPECT_EQ(notIntegerText(error.text()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextToColorFailTest,
    testing::Values(
        ColorFailRow{"Empty", "", "'' is not a valid integer value"},
        ColorFailRow{"NameWithoutPrefix", "Red", "'Red' is not a valid integer value"},
        ColorFailRow{"BlankBeforeIdentifier", " clWhite", "' clWhite' is not a valid integer value"},
        ColorFailRow{"BlankAfterIdentifier", "clWhite ", "'clWhite ' is not a valid integer value"},
        ColorFailRow{"TabBeforeIdentifier", "\tclWhite", "'\tclWhite' is not a valid integer value"},
        ColorFailRow{"IdentifierPrefix", "clWhit", "'clWhit' is not a valid integer value"},
        ColorFailRow{"IdentifierWithTail", "clWhiteX", "'clWhiteX' is not a valid integer value"},
        // \023 is the byte that the ASCII case bit turns into "3".
        ColorFailRow{"ByteThatCaseBitTurnsIntoDigit", "cl\023DLight",
                     "'cl\023DLight' is not a valid integer value"},
        ColorFailRow{"FullWidthLetters", "ｃｌＷｈｉｔｅ", "'ｃｌＷｈｉｔｅ' is not a valid integer value"},
        ColorFailRow{"NonAsciiLetter", "clWhité", "'clWhité' is not a valid integer value"},
        ColorFailRow{"HexTooLong", "$100000000", "'$100000000' is not a valid integer value"}),
    RowName);

TEST(ColorTextRoundTripTest, TextToColorUndoesColorToText)
{
    std::vector<TColor> colors;
    for (const NamedColor& entry : ColorIdents) {
        colors.push_back(entry.value);
        colors.push_back(bits(static_cast<std::uint32_t>(entry.value) - 1));
        colors.push_back(bits(static_cast<std::uint32_t>(entry.value) + 1));
    }
    for (std::uint32_t pattern :
         {0x00000000u, 0x00FFFFFFu, 0x01000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
        colors.push_back(bits(pattern));
    // A prime step visits every nibble position with varied digits, ~43,000 values.
    for (std::uint64_t pattern = 0; pattern <= 0xFFFFFFFFu; pattern += 99991)
        colors.push_back(bits(static_cast<std::uint32_t>(pattern)));

    for (TColor color : colors) {
        const std::string text = colorToText(color);
        ASSERT_EQ(textToColor(text), color) << text;
    }
}

} // namespace
