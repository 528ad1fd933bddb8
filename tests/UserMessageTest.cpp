/*
 * Runs withFinalPeriod over a table of messages and compares each result with the exact text
 * expected.
 */
#include "UserMessage.h"
#include "TableRows.h"

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

struct MessageCase {
    const char* name;
    const char* message;
    const char* shown;
};

class WithFinalPeriodTest : public testing::TestWithParam<MessageCase> {};

TEST_P(WithFinalPeriodTest, AddsAPeriodOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(withFinalPeriod(GetParam().message), GetParam().shown);
}

// A period is 0x2E: the quote (0x27) and the closing parenthesis (0x29) sort before it and gain
// nothing, while the slash (0x2F), digits and letters sort after it and gain one.
const MessageCase messages[] = {
    {"Letter", "'Red' is not a valid integer value", "'Red' is not a valid integer value."},
    {"Japanese", "ストリームへの書き込みエラー", "ストリームへの書き込みエラー."},
    {"Empty", "", ""},
    {"EndsInPeriod", "done.", "done."},
    {"EndsInParenthesis", "failed (disk)", "failed (disk)"},
    {"EndsInQuote", "''", "''"},
    {"EndsInSlash", "/tmp/", "/tmp/."},
    {"EndsInDigit", "size 12", "size 12."},
};

INSTANTIATE_TEST_SUITE_P(Cases, WithFinalPeriodTest, testing::ValuesIn(messages), RowName);

} // namespace
