/*
 * Checks how BatchLines cuts a file's content into lines: each table row gives the content and the
 * lines it must yield, and one parameterised test compares the count and then the text.
 */
#include "BatchLines.h"

#include "TableRows.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace dovrik;

namespace {

struct LinesCase {
    const char* name;
    std::string content;
    std::vector<std::string_view> lines;
};

const LinesCase LinesCases[] = {
    {"EmptyFile", "", {}},
    {"LineEndsAlone", "\n\n\n", {"", "", ""}},
    {"CrLf", "a\r\nbc\r\n", {"a", "bc"}},
    {"EmptyLinesCount", "a\n\r\n\nb\n", {"a", "", "", "b"}},
    {"LastLineWithoutEnd", "a\nbc", {"a", "bc"}},
    {"LoneCrInsideALine", "a\rb\n\r", {"a\rb", ""}},
    {"CrEndingTheFile", "a\nb\r", {"a", "b"}},
    {"NotUtf8KeptAsItStands", "\xff\xfe\n", {"\xff\xfe"}},
};

class BatchLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(BatchLinesTest, SplitsAtLineEnds)
{
    const LinesCase& row = GetParam();
    const BatchLines lines(row.content);
    // The count is asserted, not merely expected, because the loop below indexes the row's lines
    // by it and would run past their end if BatchLines found more.
    ASSERT_EQ(lines.size(), row.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], row.lines[i]) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Rows, BatchLinesTest, testing::ValuesIn(LinesCases), RowName);

} // namespace
