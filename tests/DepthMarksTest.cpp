/*
 * Checks how a '#' in a text is read and what it does to the depth level. Table rows run through
 * readMarkerSequence, which gives the length of the sequence and an optional mark; levelAfter then
 * turns the level before a mark into the level after it. The two are tested separately, sharing
 * the marks Flip and set as expected values.
 */
#include "DepthMarks.h"
#include "TableRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace dovrik;

namespace {

struct SequenceCase {
    const char* name;
    std::u32string text; // read from its first character, a '#'
    DepthSyntax syntax;
    std::size_t length;
    std::optional<DepthMark> mark; // none: "##", a drawn '#'
};

class DepthSequenceTest : public testing::TestWithParam<SequenceCase> {};

// Each row starts at index 0, so its text has to begin with the marker. Length counts the
// characters the sequence takes up: "#12" gives 2, which leaves the '2' as ordinary text.
TEST_P(DepthSequenceTest, ReadsTheSequenceAtAMarker)
{
    const SequenceCase& c = GetParam();
    const MarkerSequence sequence = readMarkerSequence(c.text, 0, c.syntax);
    EXPECT_EQ(sequence.length, c.length);
    EXPECT_EQ(sequence.mark, c.mark);
}

constexpr DepthMark Flip{};
// The false marks a level given outright, whereas the result of Flip depends on the level before
// it.
constexpr DepthMark set(std::int32_t level)
{
    return {false, level};
}

const SequenceCase sequenceCases[] = {
    // The marker syntax knows '#' alone, whatever follows.
    {"MarkerAlone", U"#", DepthSyntax::Marker, 1, Flip},
    {"MarkerBeforeDigit", U"#2", DepthSyntax::Marker, 1, Flip},
    {"MarkerBeforeMarker", U"##", DepthSyntax::Marker, 1, Flip},
    {"MarkerBeforeMinusDigit", U"#-1", DepthSyntax::Marker, 1, Flip},
    // The levels syntax.
    {"LevelsAlone", U"#", DepthSyntax::Levels, 1, Flip},
    {"LevelsBeforeLetter", U"#a", DepthSyntax::Levels, 1, Flip},
    {"LevelZero", U"#0", DepthSyntax::Levels, 2, set(0)},
    {"LevelOne", U"#1x", DepthSyntax::Levels, 2, set(1)},
    {"LevelNine", U"#9", DepthSyntax::Levels, 2, set(9)},
    {"OneDigitOnly", U"#12", DepthSyntax::Levels, 2, set(1)},
    {"BelowOne", U"#-1", DepthSyntax::Levels, 3, set(-1)},
    {"BelowNine", U"#-9", DepthSyntax::Levels, 3, set(-9)},
    {"MinusZeroIsNoLevel", U"#-0", DepthSyntax::Levels, 1, Flip},
    {"MinusAlone", U"#-", DepthSyntax::Levels, 1, Flip},
    {"MinusLetter", U"#-a", DepthSyntax::Levels, 1, Flip},
    {"DoubledMarkerDraws", U"##", DepthSyntax::Levels, 2, std::nullopt},
    {"TripledMarkerDrawsFirst", U"###", DepthSyntax::Levels, 2, std::nullopt},
    {"FullWidthDigitIsNoLevel", U"#２", DepthSyntax::Levels, 1, Flip},
};

INSTANTIATE_TEST_SUITE_P(Cases, DepthSequenceTest, testing::ValuesIn(sequenceCases), RowName);

// In "ab#-" the minus is the last character, so the sequence stays the lone '#' with length 1.
// With a digit after it, the same position yields level -4.
TEST(DepthSequence, ReadsWhereTheMarkerStandsAndStopsAtTheTextsEnd)
{
    EXPECT_EQ(readMarkerSequence(U"ab#-", 2, DepthSyntax::Levels).length, 1u);
    EXPECT_EQ(readMarkerSequence(U"ab#-4", 2, DepthSyntax::Levels).mark, set(-4));
}

// Flip yields 1 only from level 0; from 1, 7 or -3 it returns to 0. A set level ignores the one
// before: -3 followed by set(5) is 5.
TEST(DepthLevel, FlipGoesUpFromThePageAndBackFromAnyLevel)
{
    EXPECT_EQ(levelAfter(0, Flip), 1);
    EXPECT_EQ(levelAfter(1, Flip), 0);
    EXPECT_EQ(levelAfter(7, Flip), 0);
    EXPECT_EQ(levelAfter(-3, Flip), 0);
    EXPECT_EQ(levelAfter(-3, set(5)), 5);
    EXPECT_EQ(levelAfter(5, set(0)), 0);
}

} // namespace
