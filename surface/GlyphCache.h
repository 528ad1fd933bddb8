// What the surface needs to measure and draw one character in one font, kept per code point. Every
// keystroke renders the whole text again in the same font, and shaping a character costs far more
// than putting its glyphs down; the cache keeps the shaping and leaves the drawing to the painter.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace dovrik {

// The glyphs that one face gives a character, placed relative to the baseline at the pen position.
struct FaceGlyphs {
    QRawFont face;
    QList<quint32> indexes;
    QList<QPointF> positions;
};

// One character shaped on its own, as QPainter::drawText shapes a string of that one character:
// glyphs from the font or from the fallback faces that stand in for it. A control character other
// than CR and LF, which drawText may take for a tab stop or a break, is one glyph of the first face.
struct CachedGlyph {
    // Rounded as QFontMetrics::horizontalAdvance rounds it, never below 0.
    std::int32_t advance = 0;
    bool shaped = false;
    // In drawing order.
    QList<FaceGlyphs> parts;
    // The unrounded advance, which drawText's underline and strike-out span.
    qreal decorationWidth = 0;
    // Drawn with drawText itself: CR and LF, format characters and line separators, which a text
    // layout treats as breaks or hides, and underline or strike-out that one face and one width
    // cannot reproduce (glyphs from several faces, or none).
    bool drawAsText = false;
};

class GlyphCache {
public:
    // A text may hold any of a million code points; past this many the cache starts again rather
    // than grow with the text.
    static constexpr std::size_t MaxEntries = 65536;

    explicit GlyphCache(const QFont& font);

    // Forgets everything measured in the previous font.
    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    const QFontMetrics& metrics() const { return metrics_; }

    // The entry with at least its advance. A surrogate or a value above U+10FFFF stands for
    // U+FFFD. The reference holds until the next call.
    CachedGlyph& measured(char32_t ch);
    // The entry with its advance and its glyphs.
    const CachedGlyph& shaped(char32_t ch);

    // The entries held now, by which the tests see the cache start again past MaxEntries.
    std::size_t size() const { return entries_.size(); }

private:
    using Entries = std::unordered_map<char32_t, CachedGlyph>;

    [[gnu::noinline]] Entries::iterator measure(char32_t ch);
    CachedGlyph controlCharacter(char32_t ch);

    QFont font_;
    QFontMetrics metrics_;
    // The font's first face and its character map, read when a control character first asks.
    QRawFont face_;
    QByteArray characterMap_;
    Entries entries_;
    // A render measures a character and then draws it twice; the last entry saves two look-ups.
    char32_t lastCh_ = 0;
    CachedGlyph* last_ = nullptr;
};

// The text QPainter would be handed for one code point.
QString textOfCodePoint(char32_t ch);

} // namespace dovrik
