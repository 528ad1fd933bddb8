/*
 * Checks textToInteger, which reads a decimal or hexadecimal text as a signed 32-bit number, with
 * one table of texts that convert and one of texts that must fail. The accepted form is leading
 * blanks, then either an optional sign and decimal digits, or one of the prefixes $, x and 0x,
 * with the x in either case, and hexadecimal digits. A refused text must throw a ConvertError that
 * carries it unchanged.
 */
#include "IntegerText.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace dovrik;

namespace {

struct ValueRow {
    std::string name;
    std::string text;
    std::int32_t value;
};

struct FailRow {
    std::string name;
    std::string text;
};

class TextToIntegerTest : public testing::TestWithParam<ValueRow> {};

TEST_P(TextToIntegerTest, GivesValue)
{
    EXPECT_EQ(textToInteger(GetParam().text), GetParam().value);
}

// Hexadecimal digits give the 32-bit pattern, so $80000000 is the lowest value and 0xffffffff is
// -1, while decimal digits give the value itself. Leading zeros do not count against the range: a
// long run of them before 2147483647 still converts.
INSTANTIATE_TEST_SUITE_P(
    Rows, TextToIntegerTest,
    testing::Values(ValueRow{"Zero", "0", 0}, ValueRow{"LeadingBlank", " 12", 12},
                    ValueRow{"SeveralLeadingBlanks", "   -5", -5}, ValueRow{"PlusSign", "+12", 12},
                    ValueRow{"MinusZero", "-0", 0}, ValueRow{"LeadingZeros", "007", 7},
                    ValueRow{"NegativeLeadingZeros", "-00012", -12},
                    ValueRow{"Int32Max", "2147483647", 2147483647},
                    ValueRow{"Int32Min", "-2147483648", std::numeric_limits<std::int32_t>::min()},
                    ValueRow{"ManyZerosBeforeMax", "000000000000000000000000000000002147483647", 2147483647},
                    ValueRow{"ManyZerosBeforeMin", "-000000000000000000002147483648",
                             std::numeric_limits<std::int32_t>::min()},
                    ValueRow{"HexMax", "$7FFFFFFF", 2147483647},
                    ValueRow{"HexTopBitNegative", "$80000000", std::numeric_limits<std::int32_t>::min()},
                    ValueRow{"HexAllBits", "0xffffffff", -1}, ValueRow{"HexLeadingZeros", "$000000000001", 1},
                    ValueRow{"HexManyZerosBeforeAllBits", "X0000000000000000000000FFFFFFFF", -1},
                    ValueRow{"HexZero", "x0", 0}, ValueRow{"HexAfterBlanks", "  0X1f", 31},
                    ValueRow{"MixedCaseHexDigits", "$aBcDeF", 0x00ABCDEF}),
    RowName);

class TextToIntegerFailTest : public testing::TestWithParam<FailRow> {};

TEST_P(TextToIntegerFailTest, FailsCarryingTheWholeText)
{
    try {
        textToInteger(GetParam().text);
        FAIL() << "no error";
    } catch (const ConvertError& error) {
        // The error keeps blanks, sign and prefix as given, so " 12 " comes back with both its
        // blanks.
        EXPECT_EQ(error.text(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextToIntegerFailTest,
    testing::Values(
        FailRow{"Empty", ""}, FailRow{"BlanksOnly", "   "}, FailRow{"TrailingBlank", "12 "},
        FailRow{"BlanksAround", " 12 "}, FailRow{"LeadingTab", "\t12"}, FailRow{"LeadingNewline", "\n12"},
        FailRow{"LeadingNoBreakSpace", "\u00A012"}, FailRow{"DecimalAboveMax", "2147483648"},
        FailRow{"PlusAboveMax", "+2147483648"}, FailRow{"DecimalBelowMin", "-2147483649"},
        FailRow{"DecimalAllBitsPattern", "4294967295"}, FailRow{"DecimalWrapsUint32", "4294967296"},
        FailRow{"DecimalWrapsUint64", "18446744073709551616"},
        FailRow{"FortyDigits", "1234567890123456789012345678901234567890"},
        FailRow{"HexAboveAllBits", "$100000000"}, FailRow{"HexWrapsUint64", "$10000000000000000"},
        FailRow{"HexManyDigits", "0x123456789ABCDEF0123456789ABCDEF"}, FailRow{"DollarAlone", "$"},
        FailRow{"ZeroXAlone", "0x"}, FailRow{"XAlone", "X"}, FailRow{"MinusAlone", "-"},
        FailRow{"PlusAlone", "+"}, FailRow{"SignBeforeDollar", "-$1F"}, FailRow{"SignBeforeZeroX", "-0x1F"},
        FailRow{"PlusBeforeX", "+x1F"}, FailRow{"SignAfterPrefix", "$-1"}, FailRow{"PlusAfterPrefix", "0x+1"},
        FailRow{"TwoZerosBeforeX", "00x1F"}, FailRow{"TwoPrefixes", "$0x1F"},
        FailRow{"BlankAfterSign", "- 5"}, FailRow{"BlankAfterPrefix", "$ 1F"}, FailRow{"DoubleSign", "--5"},
        FailRow{"MixedSigns", "+-5"}, FailRow{"Exponent", "1e3"}, FailRow{"DecimalPoint", "12.0"},
        FailRow{"GroupSeparator", "1,000"}, FailRow{"HexDigitsWithoutPrefix", "1F"},
        FailRow{"LetterAfterHex", "$1G"}, FailRow{"FullWidthDigits", "１２"}),
    RowName);

} // namespace
