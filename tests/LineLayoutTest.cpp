/*
 * Breaks short texts into lines at a given width and compares them with expected lines. Each table
 * row goes through linesOf, which runs walkLines and spells the reported items as text again, so
 * an expected line shows on which side of a break a marker fell. CR and LF themselves never appear
 * in it.
 */
#include "LinesOf.h"
#include "FakeSurface.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <climits>

using namespace dovrik;

namespace {

struct LayoutCase {
    const char* name;
    std::u32string text;
    std::int32_t panelWidth;
    // Holds at least one line, since linesOf starts with one: empty text gives {U""}, not {}.
    LineList expected;
};

// Every character is 8 pixels wide, except 'W' (30) and the combining acute accent (0).
class WalkLinesTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(WalkLinesTest, BreaksAsExpected)
{
    FakeSurface surface(8);
    // Wider than the panel of 20 in the rows that use it, so 'W' overflows even an empty line.
    surface.widths[U'W'] = 30;
    surface.widths[U'\u0301'] = 0;
    const LayoutCase& c = GetParam();
    EXPECT_EQ(linesOf(c.text, c.panelWidth, surface), c.expected);
}

// In the first row a and b take 16 of 20 pixels and c would reach 24, so c opens a line, while '#'
// adds no width and stays behind b.
const LayoutCase layoutCases[] = {
    {"WorkedExample", U"ab#cd#e\r\nf", 20, {U"ab#", U"cd#", U"e", U"f"}},
    {"EmptyText", U"", 20, {U""}},
    {"LineBreaksOnly", U"\r\n\r\n", 20, {U""}},
    {"MarkersOnly", U"###", 20, {U"###"}},
    {"TwoBreaksCountAsOne", U"\r\n\r\nx", 20, {U"", U"x"}},
    {"EmptyTextLineYieldsNoImageLine", U"a\r\n\r\nb", 20, {U"a", U"b"}},
    {"TrailingBreakAddsNothing", U"ab\r\n", 20, {U"ab"}},
    {"ExactlyFullLine", U"abc", 24, {U"abc"}},
    {"OnePixelShort", U"abc", 23, {U"ab", U"c"}},
    {"LoneLfMakesNoBreak", U"ab\ncd", 40, {U"abcd"}},
    {"LoneCrBreaks", U"ab\rcd", 40, {U"ab", U"cd"}},
    {"MarkersAfterBreakEndPreviousLine", U"ab\r\n#cd", 40, {U"ab#", U"cd"}},
    {"ZeroWidthAfterBreakStaysBehind", U"ab\r\n\u0301cd", 40, {U"ab\u0301", U"cd"}},
    {"WideFirstCharacterLeavesFirstLineEmpty", U"Wa", 20, {U"", U"W", U"a"}},
    {"WideCharacterTakesItsFollowers", U"aW#\u0301b", 20, {U"a", U"W#\u0301", U"b"}},
    {"TextStartingWithBreak", U"\r\nab", 20, {U"", U"ab"}},
    {"WrapZeroPutsEveryCharacterOnItsOwnLine", U"ab#c", 0, {U"", U"a", U"b#", U"c"}},
    {"NegativeWrap", U"ab", -5, {U"", U"a", U"b"}},
    {"ZeroWidthNeverOpensALine", U"\u0301a\u0301", -5, {U"\u0301", U"a\u0301"}},
    {"MarkersInsideWordsAndSpacesKept", U" a b", 40, {U" a b"}},
    {"FullWidthNumberSignIsALetter", U"\uFF03ab", 16, {U"\uFF03a", U"b"}},
    {"LargestWrapDoesNotOverflowIntoBreak", U"a\rb", INT_MAX, {U"a", U"b"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, WalkLinesTest, testing::ValuesIn(layoutCases), RowName);

// Breaking lines may measure characters but must leave no recorded call on the surface.
TEST(WalkLines, LeavesTheSurfaceUntouched)
{
    FakeSurface surface;
    linesOf(U"ab#c\r\nd", 20, surface);
    EXPECT_TRUE(surface.calls.empty());
}

} // namespace
