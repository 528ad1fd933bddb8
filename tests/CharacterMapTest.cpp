/*
 * Builds small character map tables byte by byte and checks which glyph glyphInCharacterMap reads
 * from them, then compares the same function with Qt on installed fonts. format4 and format12 each
 * make one subtable, and cmap puts a header and records in front of them. Each crafted row runs
 * twice, once on the whole table and once on every shorter copy, so a row covers both the answer
 * and the bounds checks. Glyph 0 means a missing character throughout.
 */
#include "CharacterMap.h"
#include "GlyphCache.h"
#include "OffscreenApplication.h"
#include "TableRows.h"

#include <QFont>
#include <QGuiApplication>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace dovrik;

namespace {

// QRawFont::fromFont needs a running QGuiApplication. GoogleTest takes ownership of the
// environment, so nothing here deletes it, and adding it during static initialisation puts it in
// place before the first test runs.
const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// Font tables are big-endian, so the high byte goes first: 0x1234 becomes 12 34. Bits above the
// low 16 are dropped without a word, so callers must keep lengths and counts below 65536.
void put16(QByteArray& bytes, quint32 value)
{
    bytes.append(static_cast<char>(value >> 8 & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

void put32(QByteArray& bytes, quint32 value)
{
    put16(bytes, value >> 16);
    put16(bytes, value & 0xFFFF);
}

// Both ends are included. The delta is added modulo 65536, and segments must be given in rising
// order because format4 writes them as they come.
struct Segment {
    quint16 first, last;
    quint16 delta;
    // Where the segment's code points start in the glyph array; -1 maps by the delta alone.
    int arrayIndex = -1;
};

// The layout is four parallel arrays (last, first, delta, range offset), not one record per
// segment, hence the separate loops. The caller supplies the closing 0xFFFF segment; its delta of
// 1 wraps 0xFFFF to glyph 0.
QByteArray format4(const std::vector<Segment>& segments, const std::vector<quint16>& glyphArray = {})
{
    const auto count = static_cast<quint32>(segments.size());
    QByteArray table;
    put16(table, 4);
    // Seven header words and the padding word make 16 bytes, and each segment adds four words. Two
    // segments and three glyphs give 16 + 16 + 6 = 38.
    put16(table, 16 + 8 * count + 2 * static_cast<quint32>(glyphArray.size()));
    put16(table, 0);
    // The format stores twice the segment count, which is the byte length of each parallel array.
    put16(table, 2 * count);
    // The binary search hints, which a lookup need not trust.
    put16(table, 0);
    put16(table, 0);
    put16(table, 0);
    for (const Segment& segment : segments)
        put16(table, segment.last);
    // A padding word that the format puts between the last and first code points; without it
    // everything after would be read two bytes off.
    put16(table, 0);
    for (const Segment& segment : segments)
        put16(table, segment.first);
    for (const Segment& segment : segments)
        put16(table, segment.delta);
    // A range offset counts in bytes from its own place in the table.
    for (quint32 i = 0; i < count; ++i)
        put16(table, segments[i].arrayIndex < 0
                         ? 0
                         : 2 * (count - i + static_cast<quint32>(segments[i].arrayIndex)));
    // The glyph array must follow the range offsets directly, as those offsets are worked out on
    // that footing. With three segments, segment 1 and arrayIndex 1 give 2 * (3 - 1 + 1) = 6
    // bytes: past its own offset and that of segment 2, then past one glyph.
    for (const quint16 glyph : glyphArray)
        put16(table, glyph);
    return table;
}

// glyph belongs to first, and later code points count up from it: with {0x1F600, 0x1F64F, 100},
// U+1F601 gets 101.
struct Group {
    quint32 first, last, glyph;
};

// claimedGroups writes a false group count while the length field still tells the true size; 0
// keeps the real count.
QByteArray format12(const std::vector<Group>& groups, quint32 claimedGroups = 0)
{
    const auto count = static_cast<quint32>(groups.size());
    QByteArray table;
    put16(table, 12);
    put16(table, 0);
    put32(table, 16 + 12 * count);
    put32(table, 0);
    put32(table, claimedGroups != 0 ? claimedGroups : count);
    for (const Group& group : groups) {
        put32(table, group.first);
        put32(table, group.last);
        put32(table, group.glyph);
    }
    return table;
}

struct Subtable {
    quint16 platform, encoding;
    QByteArray bytes;
    // Set to point the record elsewhere than at the subtable's bytes.
    quint32 offset = 0;
};

// Offsets count from the start of the table. With two subtables the first lies at 4 + 2 * 8 = 20,
// and if it is 32 bytes long the second lies at 52.
QByteArray cmap(const std::vector<Subtable>& subtables)
{
    QByteArray table;
    put16(table, 0);
    put16(table, static_cast<quint32>(subtables.size()));
    auto offset = static_cast<quint32>(4 + 8 * subtables.size());
    for (const Subtable& subtable : subtables) {
        put16(table, subtable.platform);
        put16(table, subtable.encoding);
        put32(table, subtable.offset != 0 ? subtable.offset : offset);
        // Advances even when a record has an offset of its own, since the bytes are still appended
        // below and later subtables must be found behind them.
        offset += static_cast<quint32>(subtable.bytes.size());
    }
    for (const Subtable& subtable : subtables)
        table.append(subtable.bytes);
    return table;
}

// Turns a negative delta into its 16-bit form. For Latin, 3 - 0x20 = -29 becomes 0xFFE3, and 'A'
// gives 0x41 + 0xFFE3 = 0x10024, which wraps to glyph 0x24, or 36.
constexpr quint16 minus(int value)
{
    return static_cast<quint16>(value & 0xFFFF);
}

const QByteArray Latin = format4({{0x20, 0x7E, minus(3 - 0x20)}, {0xFFFF, 0xFFFF, 1}});
const QByteArray TabByDelta = format4({{0x09, 0x09, minus(7 - 0x09)}, {0xFFFF, 0xFFFF, 1}});

struct LookupCase {
    const char* name;
    QByteArray cmap;
    char32_t ch;
    quint32 glyph;
};

class CraftedTableTest : public testing::TestWithParam<LookupCase> {};

TEST_P(CraftedTableTest, GivesTheMappedGlyph)
{
    const LookupCase& row = GetParam();
    EXPECT_EQ(glyphInCharacterMap(row.cmap, row.ch), row.glyph);
}

// Every shorter copy of the table, each in a buffer of its own size so that a sanitizer sees any
// read past its end, answers either nothing or what the whole table answers.
TEST_P(CraftedTableTest, CutShortReadsNothingPastTheEnd)
{
    const LookupCase& row = GetParam();
    // Starts at the empty table and stops one byte short of the whole, which the test above
    // covers.
    for (qsizetype size = 0; size < row.cmap.size(); ++size) {
        const std::vector<char> part(row.cmap.begin(), row.cmap.begin() + size);
        const quint32 glyph = glyphInCharacterMap(QByteArrayView(part.data(), size), row.ch);
        // A cut may fall behind the bytes that the lookup needs, so the full answer is allowed
        // too. Where the row expects 0, every cut must give 0.
        EXPECT_TRUE(glyph == 0 || glyph == row.glyph) << "first " << size << " bytes gave " << glyph;
    }
}

// Some rows are built to catch one slip each. U+1F600 cut to 16 bits would be 0xF600, inside the
// segment of the row beyond the BMP; a subtable offset of 0xFFFFFFF0 wraps to 0 if 16 is added in
// 32 bits; and a group count of 0xFFFFFFFF must still let the one real group answer 42.
INSTANTIATE_TEST_SUITE_P(
    Rows, CraftedTableTest,
    testing::Values(
        LookupCase{"Format4ByDelta", cmap({{3, 1, TabByDelta}}), U'\t', 7},
        LookupCase{"Format4DeltaWrapsAround", cmap({{3, 1, Latin}}), U'A', 3 + 0x41 - 0x20},
        LookupCase{"Format4BeforeTheFirstSegment", cmap({{3, 1, Latin}}), U'\t', 0},
        LookupCase{"Format4BetweenSegments",
                   cmap({{3, 1, format4({{0x01, 0x02, 5}, {0x20, 0x7E, 5}, {0xFFFF, 0xFFFF, 1}})}}), U'\t',
                   0},
        LookupCase{"Format4ThroughTheGlyphArray",
                   cmap({{3, 1, format4({{0x08, 0x0A, 0, 0}, {0xFFFF, 0xFFFF, 1}}, {0, 11, 12})}}), U'\t',
                   11},
        LookupCase{"Format4GlyphArrayEntryZeroIsMissing",
                   cmap({{3, 1, format4({{0x08, 0x0A, 0, 0}, {0xFFFF, 0xFFFF, 1}}, {0, 11, 12})}}), U'\b', 0},
        LookupCase{"Format4GlyphArrayEntryTakesTheDelta",
                   cmap({{3, 1, format4({{0x08, 0x0A, 100, 0}, {0xFFFF, 0xFFFF, 1}}, {0, 11, 12})}}), U'\n',
                   112},
        LookupCase{
            "Format4GlyphArrayOfALaterSegment",
            cmap({{3, 1, format4({{0x01, 0x01, 0, 0}, {0x09, 0x09, 0, 1}, {0xFFFF, 0xFFFF, 1}}, {21, 22})}}),
            U'\t', 22},
        LookupCase{"Format4HoldsNothingBeyondTheBmp", cmap({{3, 1, format4({{0xF600, 0xF6FF, 10}})}}),
                   U'\U0001F600', 0},
        LookupCase{"Format12", cmap({{3, 10, format12({{0x09, 0x09, 42}, {0x1F600, 0x1F64F, 100}})}}), U'\t',
                   42},
        LookupCase{"Format12BeyondTheBmp",
                   cmap({{3, 10, format12({{0x09, 0x09, 42}, {0x1F600, 0x1F64F, 100}})}}), U'\U0001F601',
                   101},
        LookupCase{"Format12OutsideEveryGroup", cmap({{3, 10, format12({{0x20, 0x7E, 3}})}}), U'\t', 0},
        LookupCase{"UnicodePlatform", cmap({{0, 3, TabByDelta}}), U'\t', 7},
        LookupCase{"MacintoshSubtableIsNotUnicode", cmap({{1, 0, TabByDelta}}), U'\t', 0},
        LookupCase{"SymbolSubtableIsNotUnicode", cmap({{3, 0, TabByDelta}}), U'\t', 0},
        LookupCase{"LaterSubtableHoldsIt", cmap({{3, 1, Latin}, {3, 10, format12({{0x09, 0x09, 42}})}}),
                   U'\t', 42},
        LookupCase{"UnreadFormat", cmap({{3, 1, QByteArray::fromHex("000600100000000900010007")}}), U'\t', 0},
        LookupCase{"Empty", QByteArray(), U'\t', 0},
        LookupCase{"SubtablePastTheEnd", cmap({{3, 1, TabByDelta, 0xFFFFFFF0}}), U'\t', 0},
        LookupCase{"SegmentCountPastTheEnd", cmap({{3, 1, QByteArray::fromHex("00040020000000FE")}}), U'\t',
                   0},
        LookupCase{"GlyphArrayPastTheEnd",
                   cmap({{3, 1, format4({{0x09, 0x09, 0, 5000}, {0xFFFF, 0xFFFF, 1}}, {11})}}), U'\t', 0},
        LookupCase{"GroupCountPastTheEnd", cmap({{3, 10, format12({{0x09, 0x09, 42}}, 0xFFFFFFFF)}}), U'\t',
                   42},
        LookupCase{"SubtableCountPastTheEnd", QByteArray::fromHex("0000FFFF00030001"), U'\t', 0}),
    RowName);

// family must be spelt as the raw font reports it, because the test compares the two.
struct FaceCase {
    const char* name;
    const char* family;
};

class InstalledFaceTest : public testing::TestWithParam<FaceCase> {};

// Qt's own lookup is right wherever it puts no stand-in in, so both must agree on every other code
// point of the scripts that these faces cover, in and beyond the basic plane.
TEST_P(InstalledFaceTest, AgreesWithQtBesidesItsStandIns)
{
    QFont font(QString::fromUtf8(GetParam().family));
    font.setPixelSize(16);
    const QRawFont face = QRawFont::fromFont(font);
    // Qt quietly substitutes another family when the one asked for is not installed; this stops
    // the test there instead of comparing the wrong face.
    ASSERT_EQ(face.familyName(), QString::fromUtf8(GetParam().family));
    const QByteArray cmap = face.fontTable("cmap");
    const char32_t ranges[][2] = {
        {0x0000, 0x33FF}, {0x4E00, 0x4FFF}, {0xF900, 0xFFFF}, {0x1D400, 0x1D7FF}, {0x20000, 0x20FFF}};
    int held = 0;
    for (const auto& range : ranges) {
        for (char32_t ch = range[0]; ch <= range[1]; ++ch) {
            // Qt gives a face without them its space for a tab and a no-break space.
            if (ch == U'\t' || ch == U'\u00A0' || (ch >= 0xD800 && ch <= 0xDFFF))
                continue;
            const quint32 glyph = glyphInCharacterMap(cmap, ch);
            // A code point beyond the basic plane takes two UTF-16 units but gives one glyph,
            // hence the text and the first index. ASSERT ends the test at the first mismatch
            // rather than reporting thousands.
            ASSERT_EQ(glyph, face.glyphIndexesForString(textOfCodePoint(ch)).value(0))
                << std::hex << "U+" << static_cast<std::uint32_t>(ch);
            held += glyph != 0 ? 1 : 0;
        }
    }
    // Two lookups that both answered 0 everywhere would agree, so a fair number of real glyphs
    // must have been found.
    EXPECT_GT(held, 200);
    // These two lines prove that skipping the tab in the loop is still called for: the table has
    // none, yet Qt returns a glyph.
    EXPECT_EQ(glyphInCharacterMap(cmap, U'\t'), 0u) << "the face has no tab of its own";
    EXPECT_NE(face.glyphIndexesForString(textOfCodePoint(U'\t')).value(0), 0u) << "Qt stands its space in";
}

INSTANTIATE_TEST_SUITE_P(Rows, InstalledFaceTest,
                         testing::Values(FaceCase{"Gothic", "IPAGothic"},
                                         FaceCase{"ProportionalMincho", "IPAPMincho"},
                                         FaceCase{"Sans", "DejaVu Sans"}, FaceCase{"Serif", "DejaVu Serif"},
                                         FaceCase{"Math", "DejaVu Math TeX Gyre"}),
                         RowName);

} // namespace
