/*
 * Paints a ThemedGroupBox offscreen and checks the grabbed pixels against the system colours, both
 * for the classic double frame and for the frame drawn by the theme library. The application style
 * picks between them: "Windows" leads to the classic painting and "Fusion" to the themed one,
 * unless something the theme needs is missing or fails. Where pixels say too little, installSpy
 * puts recording functions between the box and the library, and a test reads or fails the calls
 * through spy_. The library has to be chosen before makeBox, and grab comes last.
 */
#include "ThemedGroupBox.h"
#include "OffscreenApplication.h"
#include "SystemColors.h"
#include "TableRows.h"
#include "ThemeLibrary.h"
#include "UxTheme.h"
#include "WindowScale.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace dovrik;

// Found by argument-dependent lookup, so in RECT's namespace.
namespace uxtheme {

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

} // namespace uxtheme

namespace {

// The spies below stand in for the library's functions and speak its types.
using namespace uxtheme;

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>());

void useStyle(const char* name)
{
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
}

// Colours as the grabbed image holds them, eight bits a channel.
QRgb face()
{
    // rgb() gives an alpha of 255, as does pixel() on an RGB32 image, so whole values can be
    // compared.
    return resolveColor(SystemColor::ButtonFace).rgb();
}
QRgb shadow()
{
    return resolveColor(SystemColor::ButtonShadow).rgb();
}
QRgb highlight()
{
    return resolveColor(SystemColor::ButtonHighlight).rgb();
}

bool isInk(QRgb color)
{
    // Smoothed glyph edges lighter than half grey do not count. The scanned rows also cross the
    // frame's top edge, whose colours must stay at 128 or above, or the frame would pass for ink.
    return qGray(color) < 128;
}

// The first column with caption ink in the rows above the frame's inside, or -1.
int leftmostInk(const QImage& image, int rows)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < rows; ++y)
            if (isInk(image.pixel(x, y)))
                return x;
    return -1;
}

// The last column with ink, so callers compare it with an exclusive end. Without ink it is -1 and
// would pass such a check; the lower bound on leftmostInk catches that.
int rightmostInk(const QImage& image, int rows)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < rows; ++y)
            if (isInk(image.pixel(x, y)))
                return x;
    return -1;
}

// What the group box passed to the library, recorded on the way through to the real functions.
struct Spy {
    struct Measure {
        std::u16string text;
        int part, state;
        std::uint32_t flags;
    };
    struct Draw {
        int part, state;
        RECT rect;
        std::uint32_t flags;
    };
    std::vector<Measure> measures;
    std::vector<Draw> backgrounds;
    std::vector<Draw> texts;
    // The handles that the library handed out and took back.
    std::vector<HTHEME> opened;
    std::vector<HTHEME> closed;
    // Calls that answer with a failure instead of going through.
    std::u16string failMeasureOf = u"none";
    bool failBackground = false;

    TOpenThemeData realOpen = nullptr;
    TGetThemeTextExtent realMeasure = nullptr;
    TDrawThemeBackground realBackground = nullptr;
    TDrawThemeText realText = nullptr;
    TCloseThemeData realClose = nullptr;
};
// The library's functions are plain pointers without a context argument, so the spies reach the
// record of the running test through this global.
Spy* spy = nullptr;

HTHEME spyOpen(HWND window, const char16_t* classList)
{
    const HTHEME theme = spy->realOpen(window, classList);
    // A refused open, as under the classic style, is left out, so opened holds just the handles
    // that have to be closed.
    if (theme)
        spy->opened.push_back(theme);
    return theme;
}

HRESULT spyMeasure(HTHEME theme, HDC dc, int part, int state, const char16_t* text, int count,
                   std::uint32_t flags, const RECT* bounds, RECT* extent)
{
    // Recorded before the failure is decided, so a failed call counts too. The copy and the
    // comparison below read up to the terminating zero and not up to count.
    spy->measures.push_back({text, part, state, flags});
    if (spy->failMeasureOf == text)
        return E_INVALIDARG;
    return spy->realMeasure(theme, dc, part, state, text, count, flags, bounds, extent);
}

HRESULT spyBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    spy->backgrounds.push_back({part, state, *rect, 0});
    if (spy->failBackground)
        return E_INVALIDARG;
    return spy->realBackground(theme, dc, part, state, rect, clip);
}

HRESULT spyText(HTHEME theme, HDC dc, int part, int state, const char16_t* text, int count,
                std::uint32_t flags, std::uint32_t flags2, const RECT* rect)
{
    spy->texts.push_back({part, state, *rect, flags});
    return spy->realText(theme, dc, part, state, text, count, flags, flags2, rect);
}

HRESULT spyClose(HTHEME theme)
{
    spy->closed.push_back(theme);
    return spy->realClose(theme);
}

// Keeps the library's function in real and hands the loader the spy instead.
template <typename Function> void* divert(void* entryPoint, Function& real, Function spyFunction)
{
    // Function is deduced from both real and the spy, so a spy whose signature differs from the
    // library type does not compile.
    real = reinterpret_cast<Function>(entryPoint);
    return reinterpret_cast<void*>(spyFunction);
}

const QString libraryPath = QStringLiteral(DOVRIK_THEME_LIBRARY_PATH);

// A window holding the box at its design size in the main window, shown offscreen.
class GroupBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        // TearDown leaves the style as it is, so a test starts by undoing what the one before it
        // chose.
        useStyle("Fusion");
        library_ = std::make_unique<ThemeLibrary>(libraryPath);
    }
    void TearDown() override
    {
        // The box closes its handle through the library, and through spyClose when spied on, so
        // the window goes first, then the library, and the pointer to the record last.
        window_.reset();
        library_.reset();
        spy = nullptr;
    }

    // The box takes the library in place when it is made.
    void useLibrary(const QString& path, const EntryPointFilter& filter = {})
    {
        // The previous library is destroyed here, so this has to come before makeBox: a box made
        // earlier would be left with a library that is gone.
        library_ = std::make_unique<ThemeLibrary>(path, filter);
    }

    ThemedGroupBox& makeBox(const QString& caption, const QFont& font = windowFont())
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(260, 210);
        // The window owns the box and deletes it; box_ and the returned reference do not keep it
        // alive.
        box_ = new ThemedGroupBox(caption, *library_, window_.get());
        box_->setGeometry(8, 8, 241, 193);
        box_->setFont(font);
        window_->show();
        return *box_;
    }

    void installSpy()
    {
        spy = &spy_;
        useLibrary(libraryPath, [this](const char* name, void* entryPoint) {
            const std::string_view function(name);
            if (function == "OpenThemeData")
                return divert(entryPoint, spy_.realOpen, &spyOpen);
            if (function == "GetThemeTextExtent")
                return divert(entryPoint, spy_.realMeasure, &spyMeasure);
            if (function == "DrawThemeBackground")
                return divert(entryPoint, spy_.realBackground, &spyBackground);
            if (function == "DrawThemeText")
                return divert(entryPoint, spy_.realText, &spyText);
            if (function == "CloseThemeData")
                return divert(entryPoint, spy_.realClose, &spyClose);
            return entryPoint;
        });
    }

    QImage grab() const { return box_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    int fontHeight() const { return QFontMetrics(box_->font()).height(); }
    int captionWidth() const { return QFontMetrics(box_->font()).horizontalAdvance(box_->title()); }
    // The top edge runs through the middle of the caption's line: a font height of 15 gives row 6,
    // one of 20 gives row 9.
    int frameTop() const { return fontHeight() / 2 - 1; }

    // The classic double frame's mark: the shadow line on the left edge with the highlight line
    // beside it.
    bool looksClassic(const QImage& image) const
    {
        // Ten rows down is clear of the corner, and columns 0 and 1 lie left of the caption, which
        // starts at 8.
        const int y = frameTop() + 10;
        return image.pixel(0, y) == shadow() && image.pixel(1, y) == highlight();
    }

    // Declared before the window, which goes first.
    std::unique_ptr<ThemeLibrary> library_;
    std::unique_ptr<QWidget> window_;
    ThemedGroupBox* box_ = nullptr;
    Spy spy_;
};

enum class Expect { Face, Shadow, Highlight };

struct FramePixel {
    const char* name;
    int x;        // negative: from the right edge
    bool fromTop; // else from the bottom edge
    int dy;
    Expect color;
};

// Two one-pixel rectangles, the highlight set one to the right and one down. In a 241 by 193 image
// the shadow spans columns 0 to 239 and the highlight 1 to 240. They cross at the bottom left and
// the top right, where the shadow wins; just outside those corners the face shows.
const FramePixel classicPixels[] = {
    {"shadow_top_edge", 200, true, 0, Expect::Shadow},
    {"shadow_left_edge", 0, true, 10, Expect::Shadow},
    {"shadow_right_edge", -2, true, 10, Expect::Shadow},
    {"shadow_bottom_edge", 20, false, -2, Expect::Shadow},
    {"highlight_top_edge", 200, true, 1, Expect::Highlight},
    {"highlight_left_edge", 1, true, 10, Expect::Highlight},
    {"highlight_right_edge", -1, true, 10, Expect::Highlight},
    {"highlight_bottom_edge", 20, false, -1, Expect::Highlight},
    {"shadow_over_highlight_bottom_left", 1, false, -2, Expect::Shadow},
    {"shadow_over_highlight_top_right", -2, true, 1, Expect::Shadow},
    {"face_above_frame", 200, true, -1, Expect::Face},
    {"face_outside_top_right", -1, true, 0, Expect::Face},
    {"face_outside_bottom_left", 0, false, -1, Expect::Face},
    {"face_inside", 2, true, 2, Expect::Face},
};

struct ClassicCase {
    const char* name;
    const char* style;
    bool loaded;
    bool parent;
    bool missingEntryPoint;
};

// The first row has everything but a themed style; the others keep Fusion and take away one thing
// the themed painting needs.
const ClassicCase classicCases[] = {
    {"classic_style", "Windows", true, true, false},
    {"no_library", "Fusion", false, true, false},
    {"no_parent", "Fusion", true, false, false},
    {"library_lacks_a_function", "Fusion", true, true, true},
};

class ClassicPaintingTest : public GroupBoxTest, public testing::WithParamInterface<ClassicCase> {};

TEST_P(ClassicPaintingTest, DrawsTheDoubleFrameAndTheCaptionAtEight)
{
    const ClassicCase& c = GetParam();
    useStyle(c.style);
    if (!c.loaded)
        useLibrary(QStringLiteral("/nonexistent/libdovrik_uxtheme.so"));
    if (c.missingEntryPoint)
        useLibrary(libraryPath, [](const char* name, void* entryPoint) {
            // A null answer stands for a function the library does not export.
            return std::string_view(name) == "DrawThemeText" ? nullptr : entryPoint;
        });
    ThemedGroupBox& box = makeBox(QStringLiteral("設定"));
    if (!c.parent) {
        // setParent hides a widget, so it has to be shown again.
        box.setParent(nullptr);
        box.show();
    }
    const QImage image = grab();
    const int w = image.width(), h = image.height();
    for (const FramePixel& p : classicPixels) {
        const QRgb expected = p.color == Expect::Face     ? face()
                              : p.color == Expect::Shadow ? shadow()
                                                          : highlight();
        const int x = p.x < 0 ? w + p.x : p.x;
        const int y = p.fromTop ? frameTop() + p.dy : h + p.dy;
        EXPECT_EQ(image.pixel(x, y), expected) << p.name << " at " << x << "," << y;
    }
    const int left = leftmostInk(image, fontHeight());
    // The caption starts at column 8; two more columns allow for the blank that a glyph may carry
    // at its left side.
    EXPECT_GE(left, 8);
    EXPECT_LE(left, 10);
    EXPECT_LT(rightmostInk(image, fontHeight()), 8 + captionWidth());
    if (!c.loaded) {
        EXPECT_FALSE(box.hasTheme());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassicPaintingTest, testing::ValuesIn(classicCases), RowName);

TEST_F(GroupBoxTest, ClassicCaptionCoversTheFrameOnTheBoxColour)
{
    useStyle("Windows");
    // Blanks have an advance but no ink, so what covers the frame is the box colour alone. If the
    // caption is 20 pixels wide, columns 8 to 27 are face.
    makeBox(QStringLiteral("    "));
    const QImage image = grab();
    const int end = 8 + captionWidth();
    // The last column lies outside the shadow rectangle and shows the face, so the loop stops
    // before it.
    for (int x = 0; x < image.width() - 1; ++x)
        EXPECT_EQ(image.pixel(x, frameTop()), x >= 8 && x < end ? face() : shadow()) << x;
}

TEST_F(GroupBoxTest, FlatBoxDrawsOneFrameInTheWindowFrameColour)
{
    makeBox(QStringLiteral("設定")).setFlat(true);
    const QImage image = grab();
    const QRgb frame = resolveColor(SystemColor::WindowFrame).rgb();
    EXPECT_EQ(image.pixel(0, frameTop() + 10), frame);
    // The single frame reaches the last column and row, where the double frame has its highlight.
    EXPECT_EQ(image.pixel(image.width() - 1, frameTop() + 10), frame);
    EXPECT_EQ(image.pixel(20, image.height() - 1), frame);
    EXPECT_EQ(image.pixel(1, frameTop() + 10), face());
}

struct FontCase {
    const char* name;
    int pixelSize;
};

class ThemedFrameTest : public GroupBoxTest, public testing::WithParamInterface<FontCase> {};

TEST_P(ThemedFrameTest, StopsOnBothSidesOfTheCaptionBox)
{
    QFont font = windowFont();
    if (GetParam().pixelSize)
        font.setPixelSize(GetParam().pixelSize);
    // Blanks have no ink, so the top edge shows the frame's gap alone.
    makeBox(QStringLiteral("   "), font);
    ASSERT_TRUE(box_->hasTheme());
    const QImage image = grab();
    ASSERT_FALSE(looksClassic(image));
    const int top = frameTop();
    // A caption 12 pixels wide leaves columns 8 to 27 open: the gap is the caption's width and 8
    // more.
    const int gapEnd = 8 + captionWidth() + 8;
    for (int x = 4; x < image.width() - 8; ++x) {
        if (x >= 8 && x < gapEnd)
            EXPECT_EQ(image.pixel(x, top), face()) << x;
        else
            EXPECT_NE(image.pixel(x, top), face()) << x;
    }
    EXPECT_EQ(image.pixel(100, top - 1), face());
}

INSTANTIATE_TEST_SUITE_P(Fonts, ThemedFrameTest,
                         testing::Values(FontCase{"window_font", 0}, FontCase{"large", 20}), RowName);

TEST_F(GroupBoxTest, ThemedCaptionIsCentredInTheGap)
{
    makeBox(QStringLiteral("設定"));
    const QImage image = grab();
    const int left = leftmostInk(image, fontHeight());
    // The gap is 8 pixels wider than the caption, so 4 go to each side and the text starts at 8 +
    // 4 = 12.
    EXPECT_GE(left, 12);
    EXPECT_LE(left, 14);
    EXPECT_LT(rightmostInk(image, fontHeight()), 12 + captionWidth());
}

struct EmptyCaptionCase {
    const char* name;
    const char* style;
};

class EmptyCaptionTest : public GroupBoxTest, public testing::WithParamInterface<EmptyCaptionCase> {};

TEST_P(EmptyCaptionTest, LeavesTheFrameWholeWithoutText)
{
    useStyle(GetParam().style);
    makeBox(QString());
    const QImage image = grab();
    for (int x = 4; x < image.width() - 8; ++x)
        EXPECT_NE(image.pixel(x, frameTop()), face()) << x;
    EXPECT_EQ(leftmostInk(image, fontHeight()), -1);
}

INSTANTIATE_TEST_SUITE_P(Styles, EmptyCaptionTest,
                         testing::Values(EmptyCaptionCase{"themed", "Fusion"},
                                         EmptyCaptionCase{"classic", "Windows"}),
                         RowName);

struct StateCase {
    const char* name;
    bool enabled;
    int state;
    QPalette::ColorGroup group;
};

class ThemedStateTest : public GroupBoxTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ThemedStateTest, MeasuresAndDrawsWithTheBoxState)
{
    const StateCase& c = GetParam();
    installSpy();
    ThemedGroupBox& box = makeBox(QStringLiteral("設定"));
    box.setEnabled(c.enabled);
    // Showing the box may have painted it already; clearing here makes the counts below those of
    // the one grab.
    spy_.measures.clear();
    spy_.backgrounds.clear();
    spy_.texts.clear();
    const QImage image = grab();

    const int h = fontHeight(), w = captionWidth();
    ASSERT_EQ(spy_.measures.size(), 2u);
    EXPECT_EQ(spy_.measures[0].text, u"0");
    EXPECT_EQ(spy_.measures[1].text, u"設定");
    for (const Spy::Measure& m : spy_.measures) {
        EXPECT_EQ(m.part, 4);
        EXPECT_EQ(m.state, c.state);
        EXPECT_EQ(m.flags, 0x21u);
    }
    ASSERT_EQ(spy_.backgrounds.size(), 1u);
    EXPECT_EQ(spy_.backgrounds[0].part, 4);
    EXPECT_EQ(spy_.backgrounds[0].state, c.state);
    // For a font height of 15 this is {0, 6, 240, 192}: right and bottom are one less than the
    // box's 241 by 193.
    EXPECT_EQ(spy_.backgrounds[0].rect, (RECT{0, h / 2 - 1, 240, 192}));
    ASSERT_EQ(spy_.texts.size(), 1u);
    EXPECT_EQ(spy_.texts[0].state, c.state);
    EXPECT_EQ(spy_.texts[0].flags, 0x21u);
    // The whole gap, not just the caption's own extent: a width of 24 and a height of 15 give {8,
    // 0, 40, 15}.
    EXPECT_EQ(spy_.texts[0].rect, (RECT{8, 0, 8 + w + 8, h}));

    // The caption in the colour that the style gives text in that state; its darkest pixel, as the
    // glyphs are smoothed.
    const QRgb text = box.palette().color(c.group, QPalette::WindowText).rgb();
    // Starts at the lightest value and searches just the caption box, so that the frame elsewhere
    // cannot supply the minimum.
    int darkest = 255;
    for (int x = 8; x < 8 + w + 8; ++x)
        for (int y = 0; y < h; ++y)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    EXPECT_NEAR(darkest, qGray(text), 16);
}

INSTANTIATE_TEST_SUITE_P(States, ThemedStateTest,
                         testing::Values(StateCase{"enabled", true, 1, QPalette::Active},
                                         StateCase{"disabled", false, 2, QPalette::Disabled}),
                         RowName);

TEST_F(GroupBoxTest, DisabledThemedCaptionDiffersFromEnabled)
{
    ThemedGroupBox& box = makeBox(QStringLiteral("設定"));
    const QImage enabled = grab();
    box.setEnabled(false);
    EXPECT_NE(grab(), enabled);
}

TEST_F(GroupBoxTest, ClassicPaintingIgnoresTheEnabledState)
{
    useStyle("Windows");
    ThemedGroupBox& box = makeBox(QStringLiteral("設定"));
    const QImage enabled = grab();
    box.setEnabled(false);
    EXPECT_EQ(grab(), enabled);
}

struct FallbackCase {
    const char* name;
    const char16_t* failMeasureOf;
    bool failBackground;
};

class FallbackTest : public GroupBoxTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, PaintsClassicallyAndDrawsNoThemedCaption)
{
    installSpy();
    // Set before the box is made, so even its first paint meets the failure. The handle itself
    // opens normally, which is why hasTheme() still holds.
    spy_.failMeasureOf = GetParam().failMeasureOf;
    spy_.failBackground = GetParam().failBackground;
    makeBox(QStringLiteral("設定"));
    ASSERT_TRUE(box_->hasTheme());
    spy_.texts.clear();
    const QImage image = grab();
    EXPECT_TRUE(looksClassic(image));
    // Holds for the frame case too, where both measurements go through: a failed background has to
    // keep the themed caption from being drawn over a classic frame.
    EXPECT_TRUE(spy_.texts.empty());
    EXPECT_LE(leftmostInk(image, fontHeight()), 10);
}

INSTANTIATE_TEST_SUITE_P(Failures, FallbackTest,
                         testing::Values(FallbackCase{"zero_measurement", u"0", false},
                                         FallbackCase{"caption_measurement", u"設定", false},
                                         FallbackCase{"frame", u"none", true}),
                         RowName);

TEST_F(GroupBoxTest, MissingLibraryIsClassicAndSilent)
{
    testing::internal::CaptureStderr();
    useLibrary(QStringLiteral("/nonexistent/libdovrik_uxtheme.so"));
    makeBox(QStringLiteral("設定"));
    const QImage image = grab();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(box_->hasTheme());
    EXPECT_TRUE(looksClassic(image));
}

TEST_F(GroupBoxTest, SwitchingStyleReopensTheHandle)
{
    useStyle("Windows");
    installSpy();
    makeBox(QStringLiteral("設定"));
    EXPECT_FALSE(box_->hasTheme());
    EXPECT_TRUE(looksClassic(grab()));

    useStyle("Fusion");
    ASSERT_TRUE(box_->hasTheme());
    ASSERT_EQ(spy_.opened.size(), 1u);
    const HTHEME first = spy_.opened[0];
    QImage image = grab();
    EXPECT_FALSE(looksClassic(image));
    EXPECT_GE(leftmostInk(image, fontHeight()), 12);

    // The same name still makes a new style object, so the box has to close its handle and open a
    // new one.
    useStyle("Fusion");
    EXPECT_EQ(spy_.closed, std::vector<HTHEME>{first});
    EXPECT_TRUE(box_->hasTheme());
    EXPECT_EQ(spy_.opened.size(), 2u);

    useStyle("Windows");
    EXPECT_FALSE(box_->hasTheme());
    EXPECT_EQ(spy_.closed, spy_.opened);
    EXPECT_TRUE(looksClassic(grab()));
}

TEST_F(GroupBoxTest, DestructionClosesTheHandle)
{
    installSpy();
    makeBox(QStringLiteral("設定"));
    ASSERT_TRUE(box_->hasTheme());
    ASSERT_EQ(spy_.opened.size(), 1u);
    // The library and the spy stay in place, so the close made while the box is destroyed is
    // recorded.
    window_.reset();
    EXPECT_EQ(spy_.closed, spy_.opened);
}

TEST_F(GroupBoxTest, CheckBoxShowsTheThemedBackgroundThroughItsOwn)
{
    makeBox(QStringLiteral("設定"));
    auto* check = new QCheckBox(QStringLiteral("参照用模様を表示"), box_);
    check->setGeometry(8, 160, 121, 17);
    // The window is already visible, and a child added to it after that stays hidden until it is
    // shown.
    check->show();
    const QImage image = grab();
    // Six columns past the check box, which covers columns 8 to 128 and rows 160 to 176; the two
    // points compared with it lie inside, at column 126.
    const QRgb beside = image.pixel(8 + 121 + 6, 168);
    // Fusion shades the inside of its group frame, so a check box that filled itself with the box's
    // colour would stand out.
    ASSERT_NE(beside, face());
    EXPECT_EQ(image.pixel(8 + 118, 168), beside);
    EXPECT_EQ(image.pixel(8 + 118, 161), beside);
}

} // namespace
