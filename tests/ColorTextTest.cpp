/*
 * Checks the table of named colours, ColorIdents, and the two functions that turn a colour into
 * text and back. The table tests come first, because both directions depend on its values and
 * names being unique. Rows then pin the text given for a colour, the spellings accepted, and the
 * message for text that is refused. The last test sends a wide spread of 32-bit patterns through
 * colorToText and back through textToColor.
 */
#include "ColorText.h"
#include "ErrorText.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace dovrik;

namespace {

// A colour by its 32-bit form in the settings file.
constexpr Color bits(std::uint32_t pattern)
{
    // Taking the pattern unsigned lets rows write system colours as they look in hex; 0x80000000
    // becomes the lowest 32-bit integer, which as a plain signed constant would be awkward to
    // write.
    return Color::fromFileValue(static_cast<std::int32_t>(pattern));
}

std::string upperAscii(std::string_view text)
{
    std::string upper(text);
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

TEST(ColorIdentsTest, RowsKeepTheirPlaces)
{
    // The table is public with its rows in a fixed order; a row from each block catches a shift.
    struct Place {
        // Counts from 1, so the lookup below subtracts one.
        std::size_t row;
        std::string_view name;
        Color value;
    };
    const Place places[] = {
        {1, "clBlack", Color::Black},
        {9, "clSilver", Color::Silver},
        {16, "clWhite", Color::White},
        {17, "clMoneyGreen", Color::rgb(0xC0, 0xDC, 0xC0)},
        {20, "clMedGray", Color::rgb(0xA0, 0xA0, 0xA4)},
        {21, "clActiveBorder", Color::system(SystemColor::ActiveBorder)},
        {25, "clBtnFace", Color::system(SystemColor::ButtonFace)},
        {30, "clDefault", bits(0x20000000)},
        {46, "clNone", bits(0x1FFFFFFF)},
        {47, "clScrollBar", Color::system(SystemColor::ScrollBar)},
        {48, "cl3DDkShadow", Color::system(SystemColor::DarkShadow3D)},
        {52, "clWindowText", Color::system(SystemColor::WindowText)},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.row);
        EXPECT_EQ(ColorIdents[place.row - 1].name, place.name);
        EXPECT_EQ(Color::fromFileValue(ColorIdents[place.row - 1].value), place.value);
    }
}

// Two rows with one value would leave a name that colorToText cannot give, and two names that
// differ just in case would clash because textToColor ignores case. insert reports a duplicate
// through its second member.
TEST(ColorIdentsTest, ValuesAndFoldedNamesAreUnique)
{
    std::set<std::int32_t> values;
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
        const Color color = Color::fromFileValue(entry.value);
        if (color.isSystem()) {
            // A system colour is the top bit plus an index in the low byte, so the bits between
            // must be clear. 0x80000008 is clWindowText, while 0x80000108 has the same low byte
            // and no name.
            EXPECT_EQ(static_cast<std::uint32_t>(entry.value) & 0x7FFFFF00u, 0u) << entry.name;
            EXPECT_TRUE(indexes.insert(static_cast<int>(color.systemColor())).second) << entry.name;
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
    Color color;
    std::string text;
};

class ColorToTextTest : public testing::TestWithParam<ColorToTextRow> {};

TEST_P(ColorToTextTest, GivesIdentifierOrHexPattern)
{
    EXPECT_EQ(colorToText(GetParam().color), GetParam().text);
}

// The lowest byte is red: rgb(0x56, 0x34, 0x12) gives $00123456. A value without a row in the
// table becomes a dollar sign and eight upper-case digits, padded with zeros and written as an
// unsigned pattern, so minus one is $FFFFFFFF. The system index 25 and those past 30 take this
// path too.
INSTANTIATE_TEST_SUITE_P(
    Rows, ColorToTextTest,
    testing::Values(ColorToTextRow{"Black", Color::Black, "clBlack"},
                    ColorToTextRow{"Red", Color::rgb(255, 0, 0), "clRed"},
                    ColorToTextRow{"White", bits(0x00FFFFFF), "clWhite"},
                    ColorToTextRow{"WindowText", Color::system(SystemColor::WindowText), "clWindowText"},
                    ColorToTextRow{"BtnFace", Color::system(SystemColor::ButtonFace), "clBtnFace"},
                    ColorToTextRow{"DigitInName", bits(0x80000016), "cl3DLight"},
                    ColorToTextRow{"None", bits(0x1FFFFFFF), "clNone"},
                    ColorToTextRow{"Default", bits(0x20000000), "clDefault"},
                    ColorToTextRow{"PlainRgb", Color::rgb(0x56, 0x34, 0x12), "$00123456"},
                    ColorToTextRow{"HexLettersUpperCase", bits(0x00ABCDEF), "$00ABCDEF"},
                    ColorToTextRow{"OnePaddedToEightDigits", bits(1), "$00000001"},
                    ColorToTextRow{"SystemIndex25HasNoRow", bits(0x80000019), "$80000019"},
                    ColorToTextRow{"SystemIndexPast30", bits(0x8000001F), "$8000001F"},
                    ColorToTextRow{"SystemValueWithHighBits", bits(0x80000108), "$80000108"},
                    ColorToTextRow{"MinusOneAsPattern", bits(0xFFFFFFFF), "$FFFFFFFF"},
                    ColorToTextRow{"Int32MinIsScrollBar", bits(0x80000000), "clScrollBar"},
                    ColorToTextRow{"Int32Max", bits(0x7FFFFFFF), "$7FFFFFFF"}),
    RowName);

struct ParseRow {
    std::string name;
    std::string text;
    Color value;
};

class TextToColorTest : public testing::TestWithParam<ParseRow> {};

TEST_P(TextToColorTest, GivesColor)
{
    EXPECT_EQ(textToColor(GetParam().text), GetParam().value);
}

// Names match in either case, and numbers may be decimal or hex with $, 0x or a bare x. "255" and
// "$FF" are both pure red, as red is the low byte. "-1" and "$FFFFFFFF" give the same 32 bits, so
// hex may use the top bit although the value is signed. A blank is accepted before a number but,
// as the failing rows below show, not before a name.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextToColorTest,
    testing::Values(
        ParseRow{"Identifier", "clWhite", bits(0x00FFFFFF)},
        ParseRow{"UpperCase", "CLWHITE", bits(0x00FFFFFF)},
        ParseRow{"LowerCase", "clwhite", bits(0x00FFFFFF)},
        ParseRow{"SystemColor", "clWindowText", Color::system(SystemColor::WindowText)},
        ParseRow{"DigitInIdentifier", "CL3dlIGHT", bits(0x80000016)},
        ParseRow{"LastRow", "clwindowtext", bits(0x80000008)},
        ParseRow{"Decimal", "255", Color::rgb(255, 0, 0)},
        ParseRow{"DollarHex", "$FF", Color::rgb(255, 0, 0)},
        ParseRow{"LowerHexDigits", "$ff", bits(0x000000FF)}, ParseRow{"ZeroXHex", "0xFF", bits(0x000000FF)},
        ParseRow{"ZeroUpperXHex", "0XFF", bits(0x000000FF)}, ParseRow{"XHex", "xFF", bits(0x000000FF)},
        ParseRow{"DecimalWhite", "16777215", bits(0x00FFFFFF)}, ParseRow{"MinusOne", "-1", bits(0xFFFFFFFF)},
        ParseRow{"AllBitsHex", "$FFFFFFFF", bits(0xFFFFFFFF)},
        ParseRow{"NumberOfUnnamedSystemColor", "$80000019", Color::system(static_cast<SystemColor>(25))},
        ParseRow{"LeadingBlankBeforeNumber", " 12", bits(12)}),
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
        // Reached when nothing was thrown; FAIL records the failure and leaves the function. An
        // exception of another type is not caught here and fails the test through GoogleTest.
        FAIL() << "no error";
    } catch (const ConvertError& error) {
        EXPECT_EQ(notIntegerText(error.text()), GetParam().message);
    }
}

// Text that is no name is tried as a number, so a misspelt name gets the integer message, quoting
// the input with its blanks intact. A name must match in full: neither "clWhit" nor "clWhiteX"
// will do. "$100000000" needs 33 bits.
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
    std::vector<Color> colors;
    for (const NamedColor& entry : ColorIdents) {
        colors.push_back(bits(static_cast<std::uint32_t>(entry.value)));
        // The neighbours of a named value show whether a near miss is mistaken for it. The
        // arithmetic is unsigned because clScrollBar is the lowest 32-bit integer, and taking one
        // from it would overflow if signed; here it gives 0x7FFFFFFF.
        colors.push_back(bits(static_cast<std::uint32_t>(entry.value) - 1));
        colors.push_back(bits(static_cast<std::uint32_t>(entry.value) + 1));
    }
    for (std::uint32_t pattern :
         {0x00000000u, 0x00FFFFFFu, 0x01000000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
        colors.push_back(bits(pattern));
    // A prime step visits every nibble position with varied digits, ~43,000 values.
    for (std::uint64_t pattern = 0; pattern <= 0xFFFFFFFFu; pattern += 99991)
        colors.push_back(bits(static_cast<std::uint32_t>(pattern)));

    for (Color color : colors) {
        const std::string text = colorToText(color);
        // The text is printed with a mismatch, and the first one ends the test. A text that
        // textToColor refuses fails it as well, through the exception.
        ASSERT_EQ(textToColor(text), color) << text;
    }
}

} // namespace
