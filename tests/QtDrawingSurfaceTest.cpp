/*
 * Draws rectangles and characters on a QtDrawingSurface and reads the results back as exact
 * pixels, sizes and advances. Table rows drive much of it through TEST_P, while the plain tests
 * cover sequences such as changing a font, a size or the palette between two draws. Two references
 * recur: a second drawing that must come out equal, and numbers worked out from the font or the
 * layout. Widths and family names are exact, so the run depends on the IPA and DejaVu fonts being
 * installed. The application palette is shared by the whole process, so the fixture that changes
 * it also restores it. The last tests render whole stereo pairs and check both the image's memory
 * and the place of each character.
 */
#include "QtDrawingSurface.h"
#include "BmpFormat.h"
#include "ErrorText.h"
#include "FontMatcher.h"
#include "OffscreenApplication.h"
#include "PaintStereoPair.h"
#include "SystemColors.h"
#include "TableRows.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace dovrik;

namespace {

// Runs during static initialization, so the environment is registered before any test starts.
// GoogleTest takes ownership of the object and deletes it, so nothing here may do so.
const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// qRgb sets alpha to 255, which is also what QImage::pixel returns for an RGB32 image, so these
// constants compare with == directly.
const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);

// A negative height asks for an em of that many pixels and a positive one for a whole cell, so the
// default of -16 is a 16-pixel em. The style is always assigned, so a case that names none gets a
// plain face whatever FontDescription starts with.
FontDescription describedFont(const char* name, std::int32_t height = -16, FontStyles style = {},
                              Color color = Color::Black)
{
    FontDescription font;
    font.name = name;
    font.height = height;
    font.style = style;
    font.color = color;
    return font;
}

// The right and bottom edges of fillRect are exclusive, so the image's width and height reach its
// last column and row without going past them.
void fill(QtDrawingSurface& surface, Color color)
{
    surface.fillRect(0, 0, surface.image().width(), surface.image().height(), color);
}

// The image after drawing one character on a white surface.
QImage drawnAlone(const FontDescription& font, char32_t ch, int width = 48, int height = 32, int x = 8,
                  int y = 4)
{
    // The default position leaves 8 columns and 4 rows free before the character, so ink that
    // strays left of or above its cell still shows in the result.
    QtDrawingSurface surface({width, height});
    fill(surface, Color::White);
    surface.setFont(font);
    surface.drawChar(x, y, ch);
    // The deep copy gives the caller pixels of its own, independent of the local surface that ends
    // here.
    return surface.image().copy();
}

// Compares exactly, so the blended pixels at a glyph's edge count as ink too. A result of 0 means
// that the whole image has the one colour.
int countNot(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != color ? 1 : 0;
    return count;
}

// The four edges are the arguments of fillRect, with right and bottom exclusive, while painted is
// a QRect given as x, y, width and height. A default QRect contains no point, so a row that uses
// it expects the surface to stay white.
struct FillCase {
    const char* name;
    std::int32_t left, top, right, bottom;
    QRect painted;
};

class FillRectTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillRectTest, PaintsExactlyTheClippedRectangle)
{
    const FillCase& row = GetParam();
    QtDrawingSurface surface({54, 75});
    fill(surface, Color::White);
    surface.fillRect(row.left, row.top, row.right, row.bottom, Color::rgb(10, 20, 30));

    // Every pixel is checked, inside and outside, so painting too much fails as surely as painting
    // too little. ASSERT stops at the first wrong pixel; otherwise one bad edge could report up to
    // 54 * 75 = 4050 failures.
    const QImage& image = surface.image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), row.painted.contains(x, y) ? qRgb(10, 20, 30) : White)
                << "at " << x << ", " << y;
}

// The left stripe runs from -11 to 39 and keeps columns 0 to 38, 39 wide; the right one runs from
// 15 to 65 and is cut at 54, again 39 wide. Inverted edges paint nothing rather than being
// swapped. In WholeInt32Range, right minus left is 2^32 - 1, which a 32-bit subtraction can't
// hold, so clipping has to come before any width is computed.
INSTANTIATE_TEST_SUITE_P(
    Rows, FillRectTest,
    testing::Values(FillCase{"LeftStripeCutAtLeftEdge", -11, 0, 39, 75, QRect(0, 0, 39, 75)},
                    FillCase{"RightStripeCutAtRightEdge", 15, 0, 65, 75, QRect(15, 0, 39, 75)},
                    FillCase{"Inside", 3, 4, 7, 9, QRect(3, 4, 4, 5)},
                    FillCase{"LeftEqualsRight", 20, 0, 20, 75, QRect()},
                    FillCase{"TopEqualsBottom", 0, 30, 54, 30, QRect()},
                    FillCase{"Inverted", 30, 40, 20, 10, QRect()},
                    FillCase{"WholeInt32Range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, QRect(0, 0, 54, 75)},
                    FillCase{"FarRight", INT_MAX - 1, 0, INT_MAX, 75, QRect()},
                    FillCase{"AboveTop", 0, INT_MIN, 54, 0, QRect()}),
    RowName);

struct ClipCase {
    const char* name;
    std::int32_t x, y;
};

class DrawCharClipTest : public testing::TestWithParam<ClipCase> {};

// The small surface must show exactly the window of a large one that holds the whole character.
TEST_P(DrawCharClipTest, ShowsOnlyTheVisiblePart)
{
    const ClipCase& row = GetParam();
    // Moves the same drawing far enough into the large surface that no edge cuts it: x = -9 on the
    // small one is x = 91 on the large one, and the window compared below starts at 100.
    constexpr int Offset = 100;
    const FontDescription font = describedFont("ＭＳ ゴシック", -16, FontStyle::Bold);
    QtDrawingSurface small({20, 20});
    QtDrawingSurface large({220, 220});
    // Both surfaces get the same background and font, so clipping is the only thing that can make
    // them differ.
    for (QtDrawingSurface* surface : {&small, &large}) {
        fill(*surface, Color::White);
        surface->setFont(font);
    }
    small.drawChar(row.x, row.y, U'漢');
    large.drawChar(row.x + Offset, row.y + Offset, U'漢');

    const QImage window = large.image().copy(Offset, Offset, 20, 20);
    // Without this check two blank images would compare equal and the case would prove nothing.
    EXPECT_GT(countNot(window, White), 0) << "the case should leave part of the character visible";
    EXPECT_EQ(small.image(), window);
}

// The character is 16 pixels wide, so x = -9 leaves columns 0 to 6 in view and x = 12 leaves
// columns 12 to 19 of the 20.
INSTANTIATE_TEST_SUITE_P(Rows, DrawCharClipTest,
                         testing::Values(ClipCase{"NegativeX", -9, 2}, ClipCase{"NegativeY", 2, -9},
                                         ClipCase{"PastRightEdge", 12, 2}, ClipCase{"PastBottomEdge", 2, 12},
                                         ClipCase{"TopLeftCorner", -7, -7}),
                         RowName);

TEST(DrawCharTest, FarOutsideDrawsNothing)
{
    // -40 and 60 lie just far enough out that a 16-pixel character misses the 20-pixel surface.
    // The extreme values would overflow 32 bits if a glyph's size or offset were simply added to
    // or subtracted from them.
    const std::int32_t far[] = {INT_MIN, -100000, -40, 60, 100000, INT_MAX};
    QtDrawingSurface surface({20, 20});
    fill(surface, Color::White);
    surface.setFont(describedFont("ＭＳ ゴシック"));
    for (std::int32_t x : far) {
        surface.drawChar(x, 2, U'漢');
        surface.drawChar(2, x, U'漢');
        surface.drawChar(x, x, U'漢');
    }
    EXPECT_EQ(countNot(surface.image(), White), 0);
}

TEST(DrawCharTest, KeepsTheBackgroundOfTheCell)
{
    // Not bold: emboldening lets the ink of "A" reach one column past its advance.
    const FontDescription font = describedFont("ＭＳ ゴシック", -16, FontStyles{});
    // The cell is the advance of a half-width letter, 8 at a 16-pixel em, by the font's ascent
    // plus descent. The assertion on charWidth below confirms the 8 before the pixel checks rely
    // on it.
    const QRect cell(10, 5, 8,
                     QFontMetrics(matchFont(font)).ascent() + QFontMetrics(matchFont(font)).descent());
    QtDrawingSurface surface({40, 30});
    fill(surface, Color::rgb(255, 0, 0));
    surface.setFont(font);
    ASSERT_EQ(surface.charWidth(U'A'), cell.width());
    surface.drawChar(cell.left(), cell.top(), U'A');
    const QImage& image = surface.image();

    // Counts only pixels that are still exactly red; one that the glyph's edge has blended no
    // longer counts as background.
    int keptBackground = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!cell.contains(x, y))
                ASSERT_EQ(image.pixel(x, y), Red) << "outside the cell at " << x << ", " << y;
            else if (image.pixel(x, y) == Red)
                ++keptBackground;
        }
    }
    // A character drawn with an opaque background would leave almost no red in its cell, so more
    // than half of it has to survive.
    EXPECT_GT(keptBackground, cell.width() * cell.height() / 2);
    EXPECT_EQ(image.pixel(cell.topLeft()), Red);
    // QRect::bottomRight is the last point inside the rectangle, x = 10 + 8 - 1 = 17, so this
    // pixel still belongs to the cell.
    EXPECT_EQ(image.pixel(cell.bottomRight()), Red);
    EXPECT_GT(countNot(image, Red), 10) << "the glyph itself is drawn";
}

// face is the name asked for, and family is the installed family that must answer to it.
struct FaceCase {
    const char* name;
    const char* face;
    const char* family;
};

class FaceMatchTest : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceMatchTest, UsesTheInstalledCounterpart)
{
    // QFontInfo reports the family that Qt really uses. QFont::family would only repeat the name
    // requested, even when no such font is installed.
    EXPECT_EQ(QFontInfo(matchFont(describedFont(GetParam().face))).family().toStdString(), GetParam().family);
}

// Full-width and ASCII spellings of a face must lead to the same family, whatever the case of the
// letters. A face that is installed keeps its own name, and an empty name falls to IPAGothic.
INSTANTIATE_TEST_SUITE_P(Rows, FaceMatchTest,
                         testing::Values(FaceCase{"FullWidthGothic", "ＭＳ ゴシック", "IPAGothic"},
                                         FaceCase{"AsciiGothic", "MS Gothic", "IPAGothic"},
                                         FaceCase{"AsciiGothicOtherCase", "ms gothic", "IPAGothic"},
                                         FaceCase{"FullWidthPGothic", "ＭＳ Ｐゴシック", "IPAPGothic"},
                                         FaceCase{"AsciiPGothic", "MS PGothic", "IPAPGothic"},
                                         FaceCase{"FullWidthMincho", "ＭＳ 明朝", "IPAMincho"},
                                         FaceCase{"AsciiPMincho", "MS PMincho", "IPAPMincho"},
                                         FaceCase{"InstalledFaceAsGiven", "DejaVu Serif", "DejaVu Serif"},
                                         FaceCase{"EmptyName", "", "IPAGothic"}),
                         RowName);

struct WidthCase {
    const char* name;
    const char* face;
    FontStyles style;
    char32_t ch;
    std::int32_t width;
};

class CharWidthTest : public testing::TestWithParam<WidthCase> {};

// The surface is narrower than the 16-pixel characters it measures, so this also shows that
// charWidth doesn't depend on the image's size.
TEST_P(CharWidthTest, MeasuresTheAdvance)
{
    const WidthCase& row = GetParam();
    QtDrawingSurface surface({10, 10});
    surface.setFont(describedFont(row.face, -16, row.style));
    EXPECT_EQ(surface.charWidth(row.ch), row.width);
}

// At a 16-pixel em a half-width character advances 8 and a full-width one 16. Bold must not change
// that, even though its ink may spread, because the layout adds up these widths.
INSTANTIATE_TEST_SUITE_P(
    Rows, CharWidthTest,
    testing::Values(WidthCase{"BoldLatin", "ＭＳ ゴシック", FontStyle::Bold, U'A', 8},
                    WidthCase{"BoldNarrowLatin", "ＭＳ ゴシック", FontStyle::Bold, U'i', 8},
                    WidthCase{"BoldKanji", "ＭＳ ゴシック", FontStyle::Bold, U'漢', 16},
                    WidthCase{"BoldHiragana", "ＭＳ ゴシック", FontStyle::Bold, U'あ', 16},
                    WidthCase{"PlainLatin", "MS Gothic", FontStyles{}, U'W', 8},
                    WidthCase{"PlainKanji", "MS Gothic", FontStyles{}, U'字', 16},
                    WidthCase{"FullWidthLatin", "ＭＳ ゴシック", FontStyles{}, U'Ａ', 16},
                    WidthCase{"Space", "ＭＳ ゴシック", FontStyles{}, U' ', 8},
                    WidthCase{"ProportionalNarrow", "ＭＳ Ｐゴシック", FontStyles{}, U'i', 4}),
    RowName);

// A plain TEST may share the name CharWidthTest with the fixture above, because GoogleTest
// registers the parameterized tests under the prefix of their table, as Rows/CharWidthTest.
TEST(CharWidthTest, FollowsAChangeOfHeight)
{
    QtDrawingSurface surface({10, 10});
    surface.setFont(describedFont("ＭＳ ゴシック", -16));
    ASSERT_EQ(surface.charWidth(U'A'), 8);
    // A width kept from the first font would still be 8 here; doubling the em has to double the
    // advance.
    surface.setFont(describedFont("ＭＳ ゴシック", -32));
    EXPECT_EQ(surface.charWidth(U'A'), 16);
}

// The same number serves two tests: as it stands it is a cell height, and negated it is an em.
struct HeightCase {
    const char* name;
    std::int32_t height;
};

class CellHeightTest : public testing::TestWithParam<HeightCase> {};

// Takes the font by value, so trying another pixel size leaves the caller's font as it was.
int cellHeightAt(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).ascent() + QFontMetrics(font).descent();
}

// Two checks pin down the largest size: its cell fits the height, and the cell one pixel size up
// doesn't. For IPAGothic, whose 16-pixel em has a 17-pixel cell, a height of 17 allows 16, but a
// height of 16 has to settle for less.
TEST_P(CellHeightTest, PositiveHeightIsTheLargestCellThatFits)
{
    const QFont font = matchFont(describedFont("ＭＳ ゴシック", GetParam().height));
    EXPECT_LE(cellHeightAt(font, font.pixelSize()), GetParam().height);
    EXPECT_GT(cellHeightAt(font, font.pixelSize() + 1), GetParam().height);
}

TEST_P(CellHeightTest, NegativeHeightIsTheEm)
{
    EXPECT_EQ(matchFont(describedFont("ＭＳ ゴシック", -GetParam().height)).pixelSize(), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(Rows, CellHeightTest,
                         testing::Values(HeightCase{"Twelve", 12}, HeightCase{"Sixteen", 16},
                                         HeightCase{"Seventeen", 17}, HeightCase{"Forty", 40},
                                         HeightCase{"TwoHundred", 200}),
                         RowName);

TEST(CellHeightTest, CellHeightOfTheEmDrawsTheSameGlyphs)
{
    // IPAGothic at a 16-pixel em has a 17-pixel cell.
    EXPECT_EQ(drawnAlone(describedFont("ＭＳ ゴシック", 17), U'漢'),
              drawnAlone(describedFont("ＭＳ ゴシック", -16), U'漢'));
}

TEST(CellHeightTest, ExtremeHeightsStayDrawable)
{
    // Zero is neither an em nor a cell height, and gives the default of 16 pixels.
    EXPECT_EQ(matchFont(describedFont("ＭＳ ゴシック", 0)).pixelSize(), 16);
    // INT_MIN has no positive counterpart in 32 bits, so the height can't simply be negated. A
    // cell height of 1 may be too small for any em, yet the result must still be at least 1 pixel.
    for (std::int32_t height : {INT_MIN, -100000, 1, -1, 100000, INT_MAX}) {
        const QFont font = matchFont(describedFont("ＭＳ ゴシック", height));
        EXPECT_GE(font.pixelSize(), 1) << height;
        EXPECT_LE(font.pixelSize(), MaxFontPixelSize) << height;
        QtDrawingSurface surface({40, 40});
        surface.setFont(describedFont("ＭＳ ゴシック", height));
        EXPECT_GE(surface.charWidth(U'漢'), 0) << height;
        // No pixels are checked here; the call only has to return for a glyph of any permitted
        // size that starts outside the surface.
        surface.drawChar(-5, -5, U'漢');
    }
}

struct StyleCase {
    const char* name;
    FontStyles style;
};

class FontStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(FontStyleTest, ChangesThePixels)
{
    const QImage plain = drawnAlone(describedFont("ＭＳ ゴシック", -16, FontStyles{}), U'A');
    const QImage styled = drawnAlone(describedFont("ＭＳ ゴシック", -16, GetParam().style), U'A');
    // Makes sure that the plain letter has real ink; otherwise the inequality below could hold
    // although the ordinary drawing was blank.
    EXPECT_GT(countNot(plain, White), 10);
    EXPECT_NE(plain, styled);
}

INSTANTIATE_TEST_SUITE_P(Rows, FontStyleTest,
                         testing::Values(StyleCase{"Bold", FontStyle::Bold},
                                         StyleCase{"Italic", FontStyle::Italic},
                                         StyleCase{"Underline", FontStyle::Underline},
                                         StyleCase{"StrikeOut", FontStyle::StrikeOut}),
                         RowName);

// Italic is checked as well, so that a style other than bold can't raise the weight.
TEST(FontStyleTest, BoldIsWeight700)
{
    EXPECT_EQ(matchFont(describedFont("ＭＳ ゴシック", -16, FontStyle::Bold)).weight(), QFont::Bold);
    EXPECT_EQ(matchFont(describedFont("ＭＳ ゴシック", -16, FontStyle::Italic)).weight(), QFont::Normal);
}

struct UnderlineCase {
    const char* name;
    const char* face;
    char32_t ch;
};

class UnderlineTest : public testing::TestWithParam<UnderlineCase> {};

// Draws the character with and without an underline at the same place, so the pixels that differ
// are the line alone. For a half-width character at X = 8 they must all lie in columns 8 to 15,
// and at least one row must change in all 8 of them.
TEST_P(UnderlineTest, SpansTheCharactersOwnAdvance)
{
    const UnderlineCase& row = GetParam();
    constexpr int X = 8;
    QtDrawingSurface surface({10, 10});
    surface.setFont(describedFont(row.face));
    const int advance = surface.charWidth(row.ch);
    const QImage plain = drawnAlone(describedFont(row.face), row.ch, 48, 32, X);
    const QImage underlined =
        drawnAlone(describedFont(row.face, -16, FontStyle::Underline), row.ch, 48, 32, X);

    // The widest row is what counts, since a row where the line crosses the glyph's own ink may
    // change in fewer pixels.
    int widestRow = 0;
    for (int y = 0; y < plain.height(); ++y) {
        int changed = 0;
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != underlined.pixel(x, y)) {
                ASSERT_GE(x, X) << "row " << y;
                ASSERT_LT(x, X + advance) << "row " << y;
                ++changed;
            }
        }
        widestRow = std::max(widestRow, changed);
    }
    EXPECT_EQ(widestRow, advance);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnderlineTest,
                         testing::Values(UnderlineCase{"HalfWidth", "ＭＳ ゴシック", U'A'},
                                         UnderlineCase{"FullWidth", "ＭＳ ゴシック", U'ー'},
                                         UnderlineCase{"Proportional", "ＭＳ Ｐゴシック", U'i'}),
                         RowName);

struct FallbackCase {
    const char* name;
    char32_t ch;
};

class FallbackTest : public testing::TestWithParam<FallbackCase> {};

// The requested face need not hold these characters, so the tests ask only for some advance and
// some ink, not for exact numbers that would depend on the font substituted.
TEST_P(FallbackTest, MeasuresAndDrawsWhatTheMatcherSubstitutes)
{
    QtDrawingSurface surface({10, 10});
    surface.setFont(describedFont("ＭＳ ゴシック"));
    EXPECT_GT(surface.charWidth(GetParam().ch), 0);
    EXPECT_GT(countNot(drawnAlone(describedFont("ＭＳ ゴシック"), GetParam().ch), White), 0);
}

// The emoji lies above U+FFFF and takes two UTF-16 units in a QString, so it is lost if the code
// point is cut to a single QChar.
INSTANTIATE_TEST_SUITE_P(Rows, FallbackTest,
                         testing::Values(FallbackCase{"HebrewAlef", U'\u05D0'},
                                         FallbackCase{"ArabicAlef", U'\u0627'},
                                         FallbackCase{"EmojiBeyondTheBmp", U'\U0001F600'}),
                         RowName);

class InvalidCodePointTest : public testing::TestWithParam<char32_t> {};

// Width and pixels must both match those of U+FFFD, so a text with a bad code point is laid out
// and drawn alike.
TEST_P(InvalidCodePointTest, StandsInAsReplacementCharacter)
{
    QtDrawingSurface surface({10, 10});
    surface.setFont(describedFont("ＭＳ ゴシック"));
    EXPECT_EQ(surface.charWidth(GetParam()), surface.charWidth(U'\uFFFD'));
    EXPECT_EQ(drawnAlone(describedFont("ＭＳ ゴシック"), GetParam()),
              drawnAlone(describedFont("ＭＳ ゴシック"), U'\uFFFD'));
}

// The first two values are the ends of the surrogate range, the third is one past the last code
// point U+10FFFF, and the fourth is the largest value that char32_t holds. No name function is
// given, so GoogleTest numbers these cases.
INSTANTIATE_TEST_SUITE_P(Rows, InvalidCodePointTest,
                         testing::Values(char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000},
                                         char32_t{0xFFFFFFFF}));

// Base for the tests that replace the application's palette. TearDown runs even after a failed
// assertion, so the other tests never see a changed palette.
class PaletteTest : public testing::Test {
protected:
    void TearDown() override { QGuiApplication::setPalette(saved_); }

    // Every colour of every group different, so that a wrong role or group shows.
    static QPalette distinctPalette(int seed)
    {
        QPalette palette;
        // Red is the seed, green tells the group (10, 70 or 130) and blue the role, in steps of
        // 10. Blue stays within QColor's limit of 255 up to role 24, so a larger number of roles
        // would need a smaller step.
        const QPalette::ColorGroup groups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
        for (int g = 0; g < 3; ++g)
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                palette.setColor(groups[g], static_cast<QPalette::ColorRole>(role),
                                 QColor(seed, 10 + 60 * g, 10 + 10 * role));
        return palette;
    }

    // Initialized when the fixture is constructed, which GoogleTest does anew for each test, so it
    // holds the palette from before the test body runs.
    QPalette saved_ = QGuiApplication::palette();
};

struct SystemColorCase {
    const char* name;
    SystemColor color;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// PaletteTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second testing::Test base.
class SystemColorTest : public PaletteTest, public testing::WithParamInterface<SystemColorCase> {};

TEST_P(SystemColorTest, ResolvesToTheNearestRole)
{
    const SystemColorCase& row = GetParam();
    // Two palettes in turn catch a colour that was resolved once and then kept: it would match
    // seed 40 and fail at seed 200.
    for (int seed : {40, 200}) {
        const QPalette palette = distinctPalette(seed);
        QGuiApplication::setPalette(palette);
        EXPECT_EQ(resolveColor(Color::system(row.color)), palette.color(row.group, row.role))
            << "seed " << seed;
    }
}

// GrayText shares its role with WindowText and differs only by the Disabled group; every other row
// uses Active. Note the crossed names: Window takes the role Base, and MenuBar takes the role
// Window.
INSTANTIATE_TEST_SUITE_P(
    Rows, SystemColorTest,
    testing::Values(
        SystemColorCase{"WindowText", SystemColor::WindowText, QPalette::Active, QPalette::WindowText},
        SystemColorCase{"ButtonFace", SystemColor::ButtonFace, QPalette::Active, QPalette::Button},
        SystemColorCase{"ButtonHighlight", SystemColor::ButtonHighlight, QPalette::Active, QPalette::Light},
        SystemColorCase{"ButtonShadow", SystemColor::ButtonShadow, QPalette::Active, QPalette::Dark},
        SystemColorCase{"Window", SystemColor::Window, QPalette::Active, QPalette::Base},
        SystemColorCase{"Highlight", SystemColor::Highlight, QPalette::Active, QPalette::Highlight},
        SystemColorCase{"HighlightText", SystemColor::HighlightText, QPalette::Active,
                        QPalette::HighlightedText},
        SystemColorCase{"GrayText", SystemColor::GrayText, QPalette::Disabled, QPalette::WindowText},
        SystemColorCase{"ButtonText", SystemColor::ButtonText, QPalette::Active, QPalette::ButtonText},
        SystemColorCase{"DarkShadow3D", SystemColor::DarkShadow3D, QPalette::Active, QPalette::Shadow},
        SystemColorCase{"Light3D", SystemColor::Light3D, QPalette::Active, QPalette::Midlight},
        SystemColorCase{"InfoText", SystemColor::InfoText, QPalette::Active, QPalette::ToolTipText},
        SystemColorCase{"InfoBackground", SystemColor::InfoBackground, QPalette::Active,
                        QPalette::ToolTipBase},
        SystemColorCase{"HotLight", SystemColor::HotLight, QPalette::Active, QPalette::Link},
        SystemColorCase{"MenuBar", SystemColor::MenuBar, QPalette::Active, QPalette::Window}),
    RowName);

struct FixedColorCase {
    const char* name;
    Color color;
    QRgb rgb;
};

class FixedColorTest : public testing::TestWithParam<FixedColorCase> {};

TEST_P(FixedColorTest, Resolves)
{
    EXPECT_EQ(resolveColor(GetParam().color).rgb(), GetParam().rgb);
}

// The low byte is red, so the file value 0x12345678 gives red 0x78, green 0x56 and blue 0x34, and
// its top byte 0x12 has no effect. System indices without a colour of their own resolve to black
// instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Rows, FixedColorTest,
    testing::Values(FixedColorCase{"RedInLowByte", Color::rgb(0x12, 0x34, 0x56), qRgb(0x12, 0x34, 0x56)},
                    FixedColorCase{"White", Color::White, qRgb(255, 255, 255)},
                    FixedColorCase{"NoneIsWhite", Color::fromFileValue(0x1FFFFFFF), qRgb(255, 255, 255)},
                    FixedColorCase{"DefaultIsBlack", Color::fromFileValue(0x20000000), qRgb(0, 0, 0)},
                    FixedColorCase{"HighBitsBelowTheTopIgnored", Color::fromFileValue(0x12345678),
                                   qRgb(0x78, 0x56, 0x34)},
                    FixedColorCase{"UnusedSystemIndex", Color::system(static_cast<SystemColor>(25)),
                                   qRgb(0, 0, 0)},
                    FixedColorCase{"SystemIndexBeyondTable", Color::system(static_cast<SystemColor>(255)),
                                   qRgb(0, 0, 0)}),
    RowName);

// The font is set before the palette changes, so its system colour must be resolved when the
// character is drawn. Resolving it in setFont would draw the text in the old colour.
TEST_F(PaletteTest, DrawingFollowsAPaletteChange)
{
    QtDrawingSurface surface({40, 30});
    surface.setFont(
        describedFont("ＭＳ ゴシック", -16, FontStyle::Bold, Color::system(SystemColor::WindowText)));

    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Button, QColor(Red));
    palette.setColor(QPalette::WindowText, QColor(Blue));
    QGuiApplication::setPalette(palette);

    surface.fillRect(0, 0, 40, 30, Color::system(SystemColor::ButtonFace));
    surface.drawChar(10, 5, U'漢');
    const QImage& image = surface.image();
    EXPECT_EQ(image.pixel(0, 0), Red);
    // One pure blue pixel is enough, since pixels at the glyph's edge may be blended with the red
    // behind them.
    bool textInBlue = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            textInBlue = textInBlue || image.pixel(x, y) == Blue;
    EXPECT_TRUE(textInBlue);
}

// The two fonts differ in colour alone. If setFont skipped its work because face, height and style
// were unchanged, the second character would come out black.
TEST(SetFontTest, ColourChangeAloneReachesTheNextCharacter)
{
    QtDrawingSurface surface({40, 30});
    fill(surface, Color::White);
    surface.setFont(describedFont("ＭＳ ゴシック", -16, FontStyle::Bold, Color::Black));
    surface.drawChar(2, 2, U'漢');
    surface.setFont(describedFont("ＭＳ ゴシック", -16, FontStyle::Bold, Color::rgb(0, 0, 255)));
    surface.drawChar(20, 2, U'漢');
    const QImage& image = surface.image();
    // Searches the 16 columns of one character. The two start at 2 and 20, so their ranges, 2 to
    // 17 and 20 to 35, don't overlap and neither colour can be found in the wrong one.
    const auto contains = [&](int left, QRgb color) {
        for (int y = 0; y < 30; ++y)
            for (int x = left; x < left + 16; ++x)
                if (image.pixel(x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(contains(2, qRgb(0, 0, 0)));
    EXPECT_TRUE(contains(20, Blue));
}

// The rows list height before width, whereas setSize and the message take width first. Both are
// 64-bit so that a row can hold sizes whose low 32 bits look harmless: a width of 4294967297 would
// shrink to 1, and a height of -4294967280 would become 16.
struct RefusedSizeCase {
    const char* name;
    std::int64_t height, width;
    const char* reason;
};

class RefusedSizeTest : public testing::TestWithParam<RefusedSizeCase> {};

// A refusal must leave the surface untouched, so the size has to be judged before the image is
// replaced. For INT64_MAX by INT64_MAX even the 64-bit product overflows, so the limit can't be
// tested by multiplying alone.
TEST_P(RefusedSizeTest, KeepsSizeAndPixels)
{
    const RefusedSizeCase& row = GetParam();
    QtDrawingSurface surface({54, 75});
    fill(surface, Color::White);
    surface.fillRect(5, 6, 20, 30, Color::rgb(0, 0, 255));
    // A deep copy, so the comparison after the refusal has pixels that the surface can't reach.
    const QImage before = surface.image().copy();

    try {
        surface.setSize({row.width, row.height});
        // Reached only if setSize didn't throw; FAIL also leaves the test, so the checks below run
        // only after a refusal.
        FAIL() << "no error";
    } catch (const ImageSizeError& error) {
        // Built from the full 64-bit numbers, so a size that was narrowed before it reached the
        // error would show in the text. ZeroHeight, for instance, expects "54 × 0" followed by the
        // ending for too small.
        const std::string message = "画像の大きさ " + std::to_string(row.width) + " × " +
                                    std::to_string(row.height) + " ピクセル" + row.reason;
        EXPECT_EQ(imageSizeText(error), message);
    }
    EXPECT_EQ(surface.image().width(), 54);
    EXPECT_EQ(surface.image().height(), 75);
    EXPECT_EQ(surface.image(), before);

    surface.fillRect(0, 0, 1, 1, Color::rgb(0, 0, 255));
    EXPECT_EQ(surface.image().pixel(0, 0), Blue) << "still paints after the refusal";
}

// These are the endings of the message, "is too small" and "is too large", and follow the word for
// pixels without a space.
constexpr const char* TooSmall = "は小さすぎます";
constexpr const char* TooLarge = "は大きすぎます";

// The sizes past 32 bits are those of sixteen and thirty-two lines of "a" in a 2^27-pixel font,
// which once wrapped round to -2147483602 and 78 rows.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedSizeTest,
                         testing::Values(RefusedSizeCase{"ZeroHeight", 0, 54, TooSmall},
                                         RefusedSizeCase{"ZeroWidth", 75, 0, TooSmall},
                                         RefusedSizeCase{"NegativeHeight", -1, 54, TooSmall},
                                         RefusedSizeCase{"NegativeWidth", 75, INT_MIN, TooSmall},
                                         RefusedSizeCase{"TwoMillionRows", 2000000, 2056, TooLarge},
                                         RefusedSizeCase{"OneRowOverTheLimit", 1, (1 << 28) + 1, TooLarge},
                                         RefusedSizeCase{"Int32Max", INT_MAX, INT_MAX, TooLarge},
                                         RefusedSizeCase{"HeightPast32Bits", 2147483694, 316, TooLarge},
                                         RefusedSizeCase{"HeightPast32BitsByAFewRows", 4294967374, 316,
                                                         TooLarge},
                                         RefusedSizeCase{"WidthPast32BitsByOne", 18, 4294967297, TooLarge},
                                         RefusedSizeCase{"NegativePast32Bits", -4294967280, 300, TooSmall},
                                         RefusedSizeCase{"Int64Max", INT64_MAX, INT64_MAX, TooLarge},
                                         RefusedSizeCase{"Int64Min", INT64_MIN, 1, TooSmall}),
                         RowName);

// Granted without touching its pixels, so the test costs address space only.
TEST(SetSizeTest, ExactlyTheLimitIsGranted)
{
    QtDrawingSurface surface({1, 1});
    surface.setSize({16384, 16384});
    // 16384 * 16384 pixels at 4 bytes each are 2^30 bytes. The limit itself is allowed; one row of
    // 2^28 + 1 pixels, 4 bytes more, is refused in the table above.
    EXPECT_EQ(std::int64_t{surface.image().width()} * surface.image().height() * 4, MaxImageBytes);
}

TEST(SetSizeTest, TakesHeightThenWidth)
{
    QtDrawingSurface surface({54, 75});
    // The width comes first in the braces: {50, 30} gives 50 columns and 30 rows. The numbers
    // differ so that an exchange of the two would show.
    surface.setSize({50, 30});
    EXPECT_EQ(surface.image().width(), 50);
    EXPECT_EQ(surface.image().height(), 30);
    EXPECT_EQ(surface.image().size(), QSize(50, 30));
    // RGB32 has 4 bytes to a pixel, which the byte limit and the readers of the raw pixels count
    // on.
    EXPECT_EQ(surface.image().format(), QImage::Format_RGB32);
}

TEST(SetSizeTest, SurfaceWithoutPixelsDrawsNothing)
{
    // The constructor accepts a size of zero although setSize refuses it, so every drawing call
    // has to cope with an image that has no pixels.
    QtDrawingSurface surface({0, 0});
    fill(surface, Color::Black);
    surface.setFont(describedFont("ＭＳ ゴシック"));
    surface.drawChar(0, 0, U'漢');
    EXPECT_EQ(surface.image().width(), 0);
    EXPECT_EQ(dibViewOf(surface.image()).width, 0);
    EXPECT_THROW(surface.setSize({0, 0}), ImageSizeError);
}

TEST(DeviceIndependentViewTest, ShowsWhatWasPaintedSoFar)
{
    QtDrawingSurface surface({50, 30});
    fill(surface, Color::White);
    surface.fillRect(3, 4, 5, 6, Color::rgb(0x12, 0x34, 0x56));

    // Takes a new view at each call, so the second round reads the image as it is after the later
    // fillRect.
    const auto pixelAt = [&](int x, int y) {
        const DibView view = dibViewOf(surface.image());
        EXPECT_EQ(view.width, 50);
        EXPECT_EQ(view.height, 30);
        EXPECT_EQ(view.bitCount, 32);
        EXPECT_GE(view.rowBytes, 50 * 4);
        // Rows are counted from the top and stepped by rowBytes, which may be more than the 200
        // bytes of 50 pixels. The fourth byte of the pixel isn't compared.
        const std::uint8_t* pixel = view.pixels + y * view.rowBytes + x * 4;
        return std::to_array({pixel[0], pixel[1], pixel[2]});
    };
    // The rectangle 3, 4, 5, 6 covers columns 3 and 4 and rows 4 and 5, so (4, 5) is its last
    // pixel and (5, 5) the first one to its right.
    EXPECT_EQ(pixelAt(4, 5), (std::array<std::uint8_t, 3>{0x56, 0x34, 0x12})) << "blue, green, red";
    EXPECT_EQ(pixelAt(5, 5), (std::array<std::uint8_t, 3>{0xFF, 0xFF, 0xFF}));

    surface.fillRect(40, 20, 41, 21, Color::rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(pixelAt(40, 20), (std::array<std::uint8_t, 3>{0x56, 0x34, 0x12})) << "painting resumes";
}

} // namespace

namespace {

void paintText(QtDrawingSurface& surface, const std::u32string& text)
{
    // PaintStereoPair sizes the surface itself, which is why the callers can start from a surface
    // of 1 by 1.
    PaintStereoPair(text, RenderSettings{}, surface);
}

// The preview paints straight from the surface's image; a render must neither copy it nor disturb a
// copy that someone still holds.
TEST(ImageMemoryTest, RendersKeepTheirPixelMemory)
{
    std::u32string text;
    for (int line = 0; line < 40; ++line)
        text += U"立体視 #浮かぶ# 文字\r\n";
    QtDrawingSurface surface({1, 1});
    paintText(surface, text);
    // constBits reads the address without detaching; QImage::bits could copy a shared image and so
    // change the very thing being tested.
    const uchar* pixels = surface.image().constBits();
    const int height = surface.image().height();
    paintText(surface, text + U"もう一行");
    // The image has to have grown, or finding the same address below would say nothing about
    // reuse.
    ASSERT_GT(surface.image().height(), height);
    EXPECT_EQ(surface.image().constBits(), pixels) << "a line more reuses the memory";
    // True only while no other QImage shares the pixels, so the render must not have left a copy
    // behind.
    EXPECT_TRUE(surface.image().isDetached());
}

TEST(ImageMemoryTest, AHeldCopyKeepsItsPixels)
{
    QtDrawingSurface surface({1, 1});
    paintText(surface, U"立体視");
    // This copy shares its pixels with the surface until one of them is written to, while expected
    // is a deep copy that keeps what they were.
    const QImage held = surface.image();
    const QImage expected = held.copy();
    // The second text is longer than the first, so the surface renders at more than one length
    // while the copy is held.
    for (const std::u32string& text :
         {std::u32string(U"別の文字"), std::u32string(U"もっと長い別の文字をここに")}) {
        paintText(surface, text);
        EXPECT_TRUE(held == expected);
        EXPECT_NE(surface.image().constBits(), held.constBits());
    }
}

} // namespace

// Control characters: a tab, a form feed or any other control that a render hands over is one
// character of the face's own advance for it, drawn like a letter, never a tab stop or a break.
namespace {

// An unassigned code point, which no face holds: what the surface measures and draws for it is
// the face's missing glyph.
constexpr char32_t Unassigned = U'\u0378';

// A row gives the whole font, not just the face, because the width in pixels depends on the height
// as well.
struct ControlCase {
    const char* name;
    const char* face;
    std::int32_t height;
    FontStyles style;
    char32_t ch;
    // The face's missing-glyph advance: no installed face has a glyph of its own for a control.
    std::int32_t width;
};

class ControlCharacterTest : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlCharacterTest, MeasuredAndDrawnAsALetterThatTheFaceLacks)
{
    const ControlCase& row = GetParam();
    const FontDescription font = describedFont(row.face, row.height, row.style);
    QtDrawingSurface surface({10, 10});
    surface.setFont(font);
    EXPECT_EQ(surface.charWidth(row.ch), row.width);
    // The equality ties the control to the missing glyph itself, so a tab stop that happened to
    // have the expected width in one row would still fail in others.
    EXPECT_EQ(surface.charWidth(row.ch), surface.charWidth(Unassigned));

    // The larger canvas leaves room for the 40-pixel cell drawn from y = 4, so no part of the
    // comparison is lost at an edge.
    const QImage drawn = drawnAlone(font, row.ch, 80, 60);
    EXPECT_GT(countNot(drawn, White), 0);
    EXPECT_EQ(drawn, drawnAlone(font, Unassigned, 80, 60));
}

// The heights mix both kinds: -16 and -37 are ems, whereas 40 is a cell height and leads to an
// advance of only 36.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlCharacterTest,
    testing::Values(ControlCase{"Tab", "IPAGothic", -16, FontStyle::Bold, U'\t', 16},
                    ControlCase{"TabProportional", "ＭＳ Ｐゴシック", -16, FontStyles{}, U'\t', 16},
                    ControlCase{"TabLargeSerifBoldItalic", "DejaVu Serif", -37,
                                FontStyle::Bold | FontStyle::Italic, U'\t', 22},
                    ControlCase{"TabCellHeightUnderlinedStruckOut", "ＭＳ 明朝", 40,
                                FontStyle::Underline | FontStyle::StrikeOut, U'\t', 36},
                    ControlCase{"FormFeed", "IPAGothic", -16, FontStyle::Bold, U'\f', 16},
                    ControlCase{"StringTerminator", "IPAGothic", -16, FontStyle::Bold, U'\u009C', 16}),
    RowName);

// Runs the same underline checks on control characters: the line must span the full advance of the
// missing glyph. GoogleTest needs a prefix other than Rows here, since that one is already taken
// for this fixture.
INSTANTIATE_TEST_SUITE_P(ControlCharacters, UnderlineTest,
                         testing::Values(UnderlineCase{"Tab", "ＭＳ ゴシック", U'\t'},
                                         UnderlineCase{"TabProportional", "ＭＳ Ｐゴシック", U'\t'},
                                         UnderlineCase{"FormFeed", "ＭＳ ゴシック", U'\f'},
                                         UnderlineCase{"StringTerminator", "ＭＳ ゴシック", U'\u009C'}),
                         RowName);

// x and y are passed to drawChar as they stand, so they give the upper left corner of the
// character's cell.
struct PlacedCharacter {
    std::int32_t x, y;
    char32_t ch;
};

struct ControlLayoutCase {
    const char* name;
    std::u32string text;
    std::int32_t panelWidth;
    QSize size;
    // Both copies of every character, as the pair puts them down.
    std::vector<PlacedCharacter> placed;
};

class ControlLayoutTest : public testing::TestWithParam<ControlLayoutCase> {};

// The pair must equal the characters drawn one by one at the places that their widths give: the
// left panel starts at Margin 8, the right one WordWrap + MidSpace 20 further on.
TEST_P(ControlLayoutTest, TakesTheCharacterForALetter)
{
    const ControlLayoutCase& row = GetParam();
    RenderSettings settings;
    settings.font.name = "IPAGothic";
    settings.panelWidth = row.panelWidth;
    QtDrawingSurface rendered({1, 1});
    PaintStereoPair(row.text, settings, rendered);
    // Stops here on a wrong size, since images of different sizes can't be equal and the
    // comparison of pixels would add nothing.
    ASSERT_EQ(rendered.image().size(), row.size);

    QtDrawingSurface expected({row.size.width(), row.size.height()});
    fill(expected, Color::White);
    // Uses the very font of the settings, so a difference can only come from where or how the pair
    // puts down its characters.
    expected.setFont(settings.font);
    for (const PlacedCharacter& placed : row.placed)
        expected.drawChar(placed.x, placed.y, placed.ch);
    EXPECT_EQ(rendered.image(), expected.image());
}

// With a panel of 16, the right copy starts at 8 + 16 + 20 = 44 and the image is 44 + 16 + 8 = 68
// wide. A second tab doesn't fit and moves down one line of 18, from y = 8 to 26, so the height
// grows from 32 to 50. In "a\tb" the letter takes 8 and the tab 16, which puts them at 8, 16 and
// 32; the right copies stand 140 + 20 = 160 further on.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlLayoutTest,
    testing::Values(
        ControlLayoutCase{"TabFillsItsWrapWidth", U"\t", 16, QSize(68, 32), {{8, 8, U'\t'}, {44, 8, U'\t'}}},
        ControlLayoutCase{"SecondTabWraps",
                          U"\t\t",
                          16,
                          QSize(68, 50),
                          {{8, 8, U'\t'}, {44, 8, U'\t'}, {8, 26, U'\t'}, {44, 26, U'\t'}}},
        ControlLayoutCase{
            "LetterAfterATab",
            U"a\tb",
            140,
            QSize(316, 32),
            {{8, 8, U'a'}, {168, 8, U'a'}, {16, 8, U'\t'}, {176, 8, U'\t'}, {32, 8, U'b'}, {192, 8, U'b'}}},
        ControlLayoutCase{
            "LetterAfterAFormFeed",
            U"a\fb",
            140,
            QSize(316, 32),
            {{8, 8, U'a'}, {168, 8, U'a'}, {16, 8, U'\f'}, {176, 8, U'\f'}, {32, 8, U'b'}, {192, 8, U'b'}}}),
    RowName);

} // namespace
