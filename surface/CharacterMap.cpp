#include "CharacterMap.h"

#include <QtEndian>

namespace dovrik {

namespace {

// Big-endian fields by byte offset. A field that does not lie wholly inside the table reads as 0,
// which no lookup below takes for a glyph or a count worth walking.
class TableReader {
public:
    explicit TableReader(QByteArrayView bytes) : bytes_(bytes) {}

    bool holds(qint64 at, qint64 size) const { return at >= 0 && size <= bytes_.size() - at; }
    quint16 u16(qint64 at) const { return holds(at, 2) ? qFromBigEndian<quint16>(bytes_.data() + at) : 0; }
    quint32 u32(qint64 at) const { return holds(at, 4) ? qFromBigEndian<quint32>(bytes_.data() + at) : 0; }

private:
    QByteArrayView bytes_;
};

// Segments of consecutive code points, sorted by their last code point; a segment maps by adding
// its delta, or through the glyph array that its range offset points at, relative to that offset's
// own place in the table.
quint32 format4Glyph(const TableReader& table, qint64 subtable, char32_t ch)
{
    if (ch > 0xFFFF)
        return 0;
    const qint64 segments = table.u16(subtable + 6) / 2;
    const qint64 ends = subtable + 14;
    const qint64 starts = ends + 2 * segments + 2;
    const qint64 deltas = starts + 2 * segments;
    const qint64 rangeOffsets = deltas + 2 * segments;
    for (qint64 i = 0; i < segments && table.holds(rangeOffsets + 2 * i, 2); ++i) {
        if (table.u16(ends + 2 * i) < ch)
            continue;
        const quint16 start = table.u16(starts + 2 * i);
        if (start > ch)
            return 0;
        const quint16 delta = table.u16(deltas + 2 * i);
        const qint64 rangeOffsetAt = rangeOffsets + 2 * i;
        const quint16 rangeOffset = table.u16(rangeOffsetAt);
        if (rangeOffset == 0)
            return (ch + delta) & 0xFFFF;
        const quint16 glyph = table.u16(rangeOffsetAt + rangeOffset + 2 * (qint64{ch} - start));
        return glyph == 0 ? 0 : (glyph + delta) & 0xFFFF;
    }
    return 0;
}

// Groups of consecutive code points that map to consecutive glyphs.
quint32 format12Glyph(const TableReader& table, qint64 subtable, char32_t ch)
{
    const qint64 groups = table.u32(subtable + 12);
    for (qint64 i = 0; i < groups && table.holds(subtable + 16 + 12 * i, 12); ++i) {
        const qint64 group = subtable + 16 + 12 * i;
        const quint32 first = table.u32(group);
        if (ch >= first && ch <= table.u32(group + 4))
            return table.u32(group + 8) + (ch - first);
    }
    return 0;
}

} // namespace

quint32 glyphInCharacterMap(QByteArrayView cmap, char32_t ch)
{
    const TableReader table(cmap);
    const qint64 subtables = table.u16(2);
    for (qint64 i = 0; i < subtables && table.holds(4 + 8 * i, 8); ++i) {
        const qint64 record = 4 + 8 * i;
        const quint16 platform = table.u16(record);
        const quint16 encoding = table.u16(record + 2);
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10)))
            continue;
        const qint64 subtable = table.u32(record + 4);
        quint32 glyph = 0;
        switch (table.u16(subtable)) {
        case 4:
            glyph = format4Glyph(table, subtable, ch);
            break;
        case 12:
            glyph = format12Glyph(table, subtable, ch);
            break;
        default:
            break;
        }
        if (glyph != 0)
            return glyph;
    }
    return 0;
}

} // namespace dovrik
