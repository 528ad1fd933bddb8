// The surface draws characters from cached glyph runs; its pixels must stay exactly those of one
// QPainter::drawText per character, which the reference surface below still does.
#include "GlyphCache.h"
#include "FontMatcher.h"
#include "OffscreenApplication.h"
#include "PaintStereoPair.h"
#include "QtDrawingSurface.h"
#include "SystemColors.h"
#include "TableRows.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace dovrik;

namespace {

// The initialiser registers the environment before main runs, so that gtest sets it up ahead of
// the first test; gtest owns the object, and nothing here may delete it.
const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// drawText takes a tab for a tab stop, a form feed for a break and U+009C for the end of the
// string, where the surface has letters that no installed face holds; drawText draws such a letter
// for an unassigned code point.
QString textDrawnFor(char32_t ch)
{
    const bool letterLike = ch == U'\t' || ch == U'\f' || ch == U'\u009C';
    return textOfCodePoint(letterLike ? U'\u0378' : ch);
}

// Measures and draws every character with its own QPainter::drawText, as the surface did before it
// kept glyph runs.
class DrawTextSurface final : public DrawingSurface {
public:
    // QFontMetrics has no default constructor, so a default font stands in until setFont replaces
    // it.
    DrawTextSurface() : metrics_(QFont()) {}

    void setSize(PixelSize size) override
    {
        // The painter must end before the image it paints on is replaced. The new image's pixels
        // are uninitialised, so a caller has to fill it before comparing.
        painter_.reset();
        image_ = QImage(static_cast<int>(size.width), static_cast<int>(size.height), QImage::Format_RGB32);
    }
    void setFont(const FontDescription& font) override
    {
        color_ = font.color;
        font_ = matchFont(font);
        metrics_ = QFontMetrics(font_);
        // Without a painter the font is only remembered; activePainter hands it to the next one,
        // which lets setFont and setSize come in either order.
        if (painter_)
            painter_->setFont(font_);
    }
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  Color color) override
    {
        // A QRect made from two points includes both corners, while right and bottom here are
        // exclusive, hence the - 1: left 0 and right 28 cover columns 0 to 27. The intersection
        // cuts off what lies outside the image.
        activePainter().fillRect(
            QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(image_.rect()),
            resolveColor(color));
    }
    std::int32_t charWidth(char32_t ch) override
    {
        // Measures the same replaced text that drawChar draws, so that width and ink belong to one
        // letter; a negative advance counts as 0.
        return std::max(metrics_.horizontalAdvance(textDrawnFor(ch)), 0);
    }
    void drawChar(std::int32_t x, std::int32_t y, char32_t ch) override
    {
        QPainter& painter = activePainter();
        // Set at every character, because activePainter may just have made a painter, which starts
        // with its own default pen.
        painter.setPen(resolveColor(color_));
        // drawText places the baseline, whereas y is the top of the character's line, so the
        // ascent is added.
        painter.drawText(QPoint(x, y + metrics_.ascent()), textDrawnFor(ch));
    }
    // Every line is drawn, as before the surface knew how far ink reaches.
    std::int64_t inkReach() const override { return std::int64_t{1} << 40; }

    const QImage& image()
    {
        // Ends the painting before the pixels are read. Drawing may go on afterwards: the next
        // call makes a new painter over the same image.
        painter_.reset();
        return image_;
    }

private:
    QPainter& activePainter()
    {
        if (!painter_) {
            painter_ = std::make_unique<QPainter>(&image_);
            painter_->setFont(font_);
        }
        return *painter_;
    }

    QImage image_;
    // Declared after image_ so that it is destroyed first; a painter must not outlive the image it
    // paints on.
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    QFontMetrics metrics_;
    Color color_ = Color::Black;
};

// Kana, kanji, ASCII, full-width forms, a tab, a combining acute drawn on its own, Hangul, Hebrew,
// Arabic and an emoji from fallback faces, and a raised run.
const std::u32string MixedText = U"立体視テキスト Dovrik #浮かぶ# é\tＡ１ 한국어 שלום سلام \U0001F600 "
                                 U"#ABC abc ijl# 文字を描きます。¥~\\";

struct PairCase {
    const char* name;
    const char* face;
    std::int32_t height;
    FontStyles style;
    Color color;
    std::int32_t panelWidth;
    std::int32_t shift;
    std::int32_t margin;
};

class SamePixelsTest : public testing::TestWithParam<PairCase> {};

// Renders the same text through PaintStereoPair on both surfaces, so layout and settings are
// shared and a difference can only come from how the surfaces measure and draw.
TEST_P(SamePixelsTest, StereoPairAsWithDrawText)
{
    const PairCase& row = GetParam();
    RenderSettings settings;
    settings.font.name = row.face;
    settings.font.height = row.height;
    settings.font.style = row.style;
    settings.font.color = row.color;
    settings.panelWidth = row.panelWidth;
    settings.shift = row.shift;
    settings.margin = row.margin;
    settings.lineSpace = 1;
    settings.referenceStripes = true;

    QtDrawingSurface cached({1, 1});
    DrawTextSurface reference;
    PaintStereoPair(MixedText, settings, cached);
    PaintStereoPair(MixedText, settings, reference);
    // Twice: the second render draws from what the first put into the cache.
    PaintStereoPair(MixedText, settings, cached);
    const QImage& expected = reference.image();
    // Stops here on a different size, so that a layout fault is told apart from a fault in the
    // pixels.
    ASSERT_EQ(cached.image().size(), expected.size());
    EXPECT_TRUE(cached.image() == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SamePixelsTest,
    testing::Values(
        PairCase{"Plain", "ＭＳ ゴシック", -16, FontStyles{}, Color::Black, 140, 1, 8},
        PairCase{"Bold", "ＭＳ ゴシック", -16, FontStyle::Bold, Color::rgb(200, 0, 40), 140, 3, 8},
        PairCase{"Italic", "ＭＳ Ｐゴシック", -16, FontStyle::Italic, Color::Black, 140, 2, 8},
        PairCase{"Underline", "ＭＳ ゴシック", -16, FontStyle::Underline, Color::Black, 140, 2, 8},
        PairCase{"StrikeOut", "ＭＳ Ｐ明朝", -16, FontStyle::StrikeOut, Color::Black, 140, 2, 8},
        PairCase{"AllStyles", "ＭＳ ゴシック", -16,
                 FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut,
                 Color::rgb(0, 90, 200), 200, 2, 8},
        PairCase{"ThickLines", "ＭＳ ゴシック", -30, FontStyle::Underline | FontStyle::StrikeOut,
                 Color::Black, 300, 3, 8},
        PairCase{"LargeCellHeight", "ＭＳ 明朝", 40, FontStyle::Underline,
                 Color::system(SystemColor::WindowText), 300, 4, 8},
        PairCase{"LargeBoldItalic", "DejaVu Serif", -37, FontStyle::Bold | FontStyle::Italic, Color::Black,
                 500, 5, 8},
        // Raised characters cross the image edges at negative and too large coordinates.
        PairCase{"RaisedPastTheEdges", "ＭＳ ゴシック", -16, FontStyle::Bold | FontStyle::Underline,
                 Color::Black, 60, 12, 1}),
    RowName);

struct RangeCase {
    const char* name;
    // Both ends belong to the range.
    char32_t first, last;
};

class CodePointRangeTest : public testing::TestWithParam<RangeCase> {};

// Every code point of the range in a grid of cells, so that any character class that the cached
// path shapes or places otherwise shows.
TEST_P(CodePointRangeTest, EveryCharacterAsWithDrawText)
{
    const RangeCase& row = GetParam();
    constexpr int Cell = 28;
    constexpr int Columns = 32;
    const int count = static_cast<int>(row.last - row.first + 1);
    // Rounds up to whole rows: Hebrew has 0x05FF - 0x0590 + 1 = 112 characters, and (112 + 31) /
    // 32 gives 4 rows, the last one half full.
    const int rows = (count + Columns - 1) / Columns;
    for (const FontStyles style :
         {FontStyles{}, FontStyle::Bold | FontStyle::Underline | FontStyle::StrikeOut}) {
        FontDescription font;
        font.height = -16;
        font.style = style;
        // New surfaces for each style, so that neither glyphs nor pixels of the first style reach
        // the second.
        QtDrawingSurface cached({1, 1});
        DrawTextSurface reference;
        for (DrawingSurface* surface :
             {static_cast<DrawingSurface*>(&cached), static_cast<DrawingSurface*>(&reference)}) {
            surface->setFont(font);
            surface->setSize({Columns * Cell, rows * Cell});
            surface->fillRect(0, 0, Columns * Cell, rows * Cell, Color::White);
        }
        for (int i = 0; i < count; ++i) {
            const char32_t ch = row.first + static_cast<char32_t>(i);
            EXPECT_EQ(cached.charWidth(ch), reference.charWidth(ch))
                << std::hex << "U+" << static_cast<std::uint32_t>(ch);
            // Character 33 falls in column 1 of row 1 and is drawn at x = 1 * 28 + 4 = 32, y = 1 *
            // 28 + 2 = 30. The offset leaves room for ink left of and above the origin.
            for (DrawingSurface* surface :
                 {static_cast<DrawingSurface*>(&cached), static_cast<DrawingSurface*>(&reference)})
                surface->drawChar(i % Columns * Cell + 4, i / Columns * Cell + 2, ch);
        }
        const QImage& expected = reference.image();
        const QImage& image = cached.image();
        for (int i = 0; i < count; ++i) {
            // Comparing cell by cell lets a failure name its code point. Nothing clips a glyph to
            // its cell, so ink that reaches over is compared in the neighbour's cell and may be
            // reported there too.
            const QRect cell(i % Columns * Cell, i / Columns * Cell, Cell, Cell);
            EXPECT_TRUE(image.copy(cell) == expected.copy(cell))
                << std::hex << "U+" << static_cast<std::uint32_t>(row.first + static_cast<char32_t>(i))
                << " style " << static_cast<int>(style.bits());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodePointRangeTest,
    testing::Values(RangeCase{"LatinAndControls", 0x0000, 0x024F},
                    RangeCase{"CombiningMarks", 0x0300, 0x036F}, RangeCase{"Hebrew", 0x0590, 0x05FF},
                    RangeCase{"Arabic", 0x0600, 0x06FF}, RangeCase{"PunctuationAndFormat", 0x2000, 0x206F},
                    RangeCase{"KanaAndCjkPunctuation", 0x3000, 0x30FF}, RangeCase{"Kanji", 0x4E00, 0x4EFF},
                    RangeCase{"Hangul", 0xAC00, 0xAC7F}, RangeCase{"SurrogatesAndPrivateUse", 0xD7F0, 0xE00F},
                    RangeCase{"HalfAndFullWidthForms", 0xFF00, 0xFFFF}, RangeCase{"Emoji", 0x1F600, 0x1F64F}),
    RowName);

TEST(GlyphCacheTest, StartsAgainPastItsLimit)
{
    GlyphCache cache(matchFont(FontDescription{}));
    const std::int32_t kanji = cache.measured(U'漢').advance;
    // Goes by the cache's size rather than by a count of characters, since 漢 (U+6F22) is already
    // held and would add no entry if the loop came to it.
    for (char32_t ch = 0x4E00; cache.size() < GlyphCache::MaxEntries; ++ch)
        cache.measured(ch);
    EXPECT_EQ(cache.size(), GlyphCache::MaxEntries);
    // Must be a character the cache does not hold yet: adding it to the full cache drops all the
    // others and leaves it alone, hence the size of 1.
    cache.measured(U'\U00020000');
    EXPECT_EQ(cache.size(), 1u);
    // The restart dropped 漢, so shaped has to measure it afresh without a call to measured before
    // it; the advance from before the restart is what it must come to.
    EXPECT_EQ(cache.shaped(U'漢').advance, kanji) << "an entry measured again after the restart";
    EXPECT_FALSE(cache.shaped(U'漢').parts.isEmpty());
}

TEST(GlyphCacheTest, ChangeOfFontForgetsTheOldGlyphs)
{
    FontDescription font;
    font.height = -16;
    // Both surfaces live through all four fonts, so glyphs kept from the font before would show in
    // the next comparison.
    QtDrawingSurface cached({1, 1});
    DrawTextSurface reference;
    for (const std::int32_t height : {-16, -24}) {
        for (const FontStyles style : {FontStyles{}, FontStyles{FontStyle::Bold}}) {
            font.height = height;
            font.style = style;
            for (DrawingSurface* target :
                 {static_cast<DrawingSurface*>(&cached), static_cast<DrawingSurface*>(&reference)}) {
                target->setSize({120, 40});
                target->setFont(font);
                target->fillRect(0, 0, 120, 40, Color::White);
                // Each target advances by its own widths, so a width left from the old font moves
                // the following characters and shows in the pixels. Drawing comes before
                // measuring, so the first use of a character after a change of font is a draw.
                std::int32_t x = 2;
                for (const char32_t ch : std::u32string(U"漢Aあ")) {
                    target->drawChar(x, 4, ch);
                    x += target->charWidth(ch);
                }
            }
            EXPECT_TRUE(cached.image() == reference.image())
                << "height " << height << " style " << static_cast<int>(style.bits());
        }
    }
}

} // namespace
