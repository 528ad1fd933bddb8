#include "GlyphCache.h"

#include "CharacterMap.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTextLayout>

#include <algorithm>

namespace dovrik {

namespace {

// QTextLayout shapes with the same engine, the same fallback faces and the same rounding as
// QPainter::drawText; it only puts the baseline one line ascent down, which is taken back here.
QList<FaceGlyphs> shapeAlone(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(QGuiApplication::layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();

    QList<FaceGlyphs> parts;
    if (!line.isValid())
        return parts;
    const QPointF baseline(line.x(), line.y() + line.ascent());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.isEmpty())
            continue;
        FaceGlyphs part{run.rawFont(), run.glyphIndexes(), run.positions()};
        for (QPointF& position : part.positions)
            position -= baseline;
        parts.append(part);
    }
    return parts;
}

// A text layout takes a tab for a tab stop and a form feed for a break, and font metrics stop at
// U+009C; the surface measures and draws every control character as a letter instead. CR and LF
// stay the breaks that drawText makes of them: a render never hands them over.
bool isLetterLikeControl(char32_t ch)
{
    return QChar::category(ch) == QChar::Other_Control && ch != U'\r' && ch != U'\n';
}

bool shapedUnlikeDrawText(char32_t ch)
{
    switch (QChar::category(ch)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString textOfCodePoint(char32_t ch)
{
    if (ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
        ch = U'\uFFFD';
    if (QChar::requiresSurrogates(ch)) {
        const QChar pair[] = {QChar(QChar::highSurrogate(ch)), QChar(QChar::lowSurrogate(ch))};
        return QString(pair, 2);
    }
    return QString(QChar(static_cast<char16_t>(ch)));
}

GlyphCache::GlyphCache(const QFont& font) : font_(font), metrics_(font)
{
}

void GlyphCache::setFont(const QFont& font)
{
    font_ = font;
    metrics_ = QFontMetrics(font);
    face_ = QRawFont();
    characterMap_.clear();
    entries_.clear();
    last_ = nullptr;
}

CachedGlyph& GlyphCache::measured(char32_t ch)
{
    if (last_ != nullptr && lastCh_ == ch)
        return *last_;
    auto found = entries_.find(ch);
    if (found == entries_.end())
        found = measure(ch);
    lastCh_ = ch;
    last_ = &found->second;
    return found->second;
}

// Apart from measured(), which every character of every render goes through: the entry made here
// is the one local that asks the stack protector to guard a function, and would have it guard
// every look-up too.
GlyphCache::Entries::iterator GlyphCache::measure(char32_t ch)
{
    if (entries_.size() >= MaxEntries)
        entries_.clear();
    const auto found = entries_.emplace(ch, CachedGlyph{}).first;
    if (isLetterLikeControl(ch))
        found->second = controlCharacter(ch);
    else
        found->second.advance = std::max(metrics_.horizontalAdvance(textOfCodePoint(ch)), 0);
    return found;
}

const CachedGlyph& GlyphCache::shaped(char32_t ch)
{
    CachedGlyph& glyph = measured(ch);
    if (!glyph.shaped) {
        const QString text = textOfCodePoint(ch);
        glyph.shaped = true;
        if (shapedUnlikeDrawText(ch)) {
            glyph.drawAsText = true;
            return glyph;
        }
        glyph.parts = shapeAlone(text, font_);
        if (font_.underline() || font_.strikeOut()) {
            glyph.decorationWidth = QFontMetricsF(font_).horizontalAdvance(text);
            glyph.drawAsText = glyph.parts.size() != 1;
        }
    }
    return glyph;
}

// The glyph that the first face's own character map gives the character, or the face's missing
// glyph, which is also what a letter that no face holds shows. Fallback faces are not asked: Qt
// would hand a tab their space too.
CachedGlyph GlyphCache::controlCharacter(char32_t ch)
{
    if (!face_.isValid()) {
        face_ = QRawFont::fromFont(font_);
        characterMap_ = face_.fontTable("cmap");
    }
    const quint32 index = glyphInCharacterMap(characterMap_, ch);
    const qreal advance = face_.advancesForGlyphIndexes(QList<quint32>{index}).value(0).x();
    CachedGlyph glyph;
    glyph.advance = std::max(qRound(advance), 0);
    glyph.shaped = true;
    glyph.parts.append(FaceGlyphs{face_, {index}, {QPointF(0, 0)}});
    glyph.decorationWidth = advance;
    return glyph;
}

} // namespace dovrik
