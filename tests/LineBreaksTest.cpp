/*
 * Checks that withCrLfBreaks turns a line feed or a paragraph separator (U+2029) into CR LF and
 * leaves other text alone.
 */
#include "LineBreaks.h"
#include "TableRows.h"

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

struct BreakRow {
    const char* name;
    std::u32string text;
    std::u32string expected;
};

class LineBreaksTest : public testing::TestWithParam<BreakRow> {};

TEST_P(LineBreaksTest, EveryBreakArrivesAsCrLf)
{
    EXPECT_EQ(withCrLfBreaks(GetParam().text), GetParam().expected);
}

// A CR already before a line feed or separator becomes part of that break instead of being
// doubled; a CR alone is no break and stays.
const BreakRow rows[] = {
    {"LineFeed", U"ab\ncd", U"ab\r\ncd"},
    {"CrLfStays", U"ab\r\ncd", U"ab\r\ncd"},
    {"ParagraphSeparator", U"ab\u2029cd", U"ab\r\ncd"},
    {"CrBeforeParagraphSeparator", U"ab\r\u2029", U"ab\r\n"},
    {"EmptyLines", U"\n\n", U"\r\n\r\n"},
    {"LoneCrStays", U"ab\rcd", U"ab\rcd"},
    {"NoBreak", U"立体#視#", U"立体#視#"},
};

INSTANTIATE_TEST_SUITE_P(Texts, LineBreaksTest, testing::ValuesIn(rows), RowName);

} // namespace
