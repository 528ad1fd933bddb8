#include "ThemedGroupBox.h"
#include "Dialogs.h"
#include "OffscreenApplication.h"
#include "ScriptedDialogs.h"
#include "SystemColors.h"
#include "TableRows.h"
#include "UxThemeRT.h"
#include "WindowScale.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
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

void UseStyle(const char* name)
{
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
}

// Colours as the grabbed image holds them, eight bits a channel.
QRgb Face()
{
    return ResolveColor(clBtnFace).rgb();
}
QRgb Shadow()
{
    return ResolveColor(clBtnShadow).rgb();
}
QRgb Highlight()
{
    return ResolveColor(clBtnHighlight).rgb();
}

bool IsInk(QRgb color)
{
    return qGray(color) < 128;
}

// The first column with caption ink in the rows above the frame's inside, or -1.
int LeftmostInk(const QImage& image, int rows)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < rows; ++y)
            if (IsInk(image.pixel(x, y)))
                return x;
    return -1;
}

int RightmostInk(const QImage& image, int rows)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < rows; ++y)
            if (IsInk(image.pixel(x, y)))
                return x;
    return -1;
}

// What the group box passed to the library, recorded on the way through to the real functions.
struct Spy {
    struct Measure {
        std::u16string Text;
        int Part, State;
        std::uint32_t Flags;
    };
    struct Draw {
        int Part, State;
        RECT Rect;
        std::uint32_t Flags;
    };
    std::vector<Measure> Measures;
    std::vector<Draw> Backgrounds;
    std::vector<Draw> Texts;
    std::vector<HTHEME> Closed;
    // Calls that answer with a failure instead of going through.
    std::u16string FailMeasureOf = u"none";
    bool FailBackground = false;

    TGetThemeTextExtent RealMeasure = nullptr;
    TDrawThemeBackground RealBackground = nullptr;
    TDrawThemeText RealText = nullptr;
    TCloseThemeData RealClose = nullptr;
};
Spy* spy = nullptr;

HRESULT SpyMeasure(HTHEME theme, HDC dc, int part, int state, const char16_t* text, int count,
                   std::uint32_t flags, const RECT* bounds, RECT* extent)
{
    spy->Measures.push_back({text, part, state, flags});
    if (spy->FailMeasureOf == text)
        return E_INVALIDARG;
    return spy->RealMeasure(theme, dc, part, state, text, count, flags, bounds, extent);
}

HRESULT SpyBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    spy->Backgrounds.push_back({part, state, *rect, 0});
    if (spy->FailBackground)
        return E_INVALIDARG;
    return spy->RealBackground(theme, dc, part, state, rect, clip);
}

HRESULT SpyText(HTHEME theme, HDC dc, int part, int state, const char16_t* text, int count,
                std::uint32_t flags, std::uint32_t flags2, const RECT* rect)
{
    spy->Texts.push_back({part, state, *rect, flags});
    return spy->RealText(theme, dc, part, state, text, count, flags, flags2, rect);
}

HRESULT SpyClose(HTHEME theme)
{
    spy->Closed.push_back(theme);
    return spy->RealClose(theme);
}

// A window holding the box at its design size in the main window, shown offscreen.
class GroupBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetDialogs(&dialogs_);
        UseStyle("Fusion");
        LoadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    }
    void TearDown() override
    {
        window_.reset();
        if (spy_.RealMeasure) {
            GetThemeTextExtent = spy_.RealMeasure;
            DrawThemeBackground = spy_.RealBackground;
            DrawThemeText = spy_.RealText;
            CloseThemeData = spy_.RealClose;
        }
        spy = nullptr;
        FreeThemeLibrary();
        SetDialogs(nullptr);
        EXPECT_TRUE(dialogs_.Errors.empty());
    }

    ThemedGroupBox& MakeBox(const QString& caption, const QFont& font = WindowFont())
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(260, 210);
        box_ = new ThemedGroupBox(caption, window_.get());
        box_->setGeometry(8, 8, 241, 193);
        box_->setFont(font);
        window_->show();
        return *box_;
    }

    void InstallSpy()
    {
        spy_.RealMeasure = GetThemeTextExtent;
        spy_.RealBackground = DrawThemeBackground;
        spy_.RealText = DrawThemeText;
        spy_.RealClose = CloseThemeData;
        spy = &spy_;
        GetThemeTextExtent = SpyMeasure;
        DrawThemeBackground = SpyBackground;
        DrawThemeText = SpyText;
        CloseThemeData = SpyClose;
    }

    QImage Grab() const { return box_->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    int FontHeight() const { return QFontMetrics(box_->font()).height(); }
    int CaptionWidth() const { return QFontMetrics(box_->font()).horizontalAdvance(box_->title()); }
    int FrameTop() const { return FontHeight() / 2 - 1; }

    // The classic double frame's mark: the shadow line on the left edge with the highlight line
    // beside it.
    bool LooksClassic(const QImage& image) const
    {
        const int y = FrameTop() + 10;
        return image.pixel(0, y) == Shadow() && image.pixel(1, y) == Highlight();
    }

    ScriptedDialogs dialogs_;
    std::unique_ptr<QWidget> window_;
    ThemedGroupBox* box_ = nullptr;
    Spy spy_;
};

enum class Expect { Face, Shadow, Highlight };

struct FramePixel {
    const char* Name;
    int X;        // negative: from the right edge
    bool FromTop; // else from the bottom edge
    int Dy;
    Expect Color;
};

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
    const char* Name;
    const char* Style;
    bool Loaded;
    bool Parent;
    bool MissingEntryPoint;
};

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
    UseStyle(c.Style);
    if (!c.Loaded)
        LoadThemeLibrary(QStringLiteral("/nonexistent/libdovrik_uxtheme.so"));
    if (c.MissingEntryPoint)
        DrawThemeText = nullptr;
    ThemedGroupBox& box = MakeBox(QStringLiteral("設定"));
    if (!c.Parent) {
        box.setParent(nullptr);
        box.show();
    }
    const QImage image = Grab();
    const int w = image.width(), h = image.height();
    for (const FramePixel& p : classicPixels) {
        const QRgb expected = p.Color == Expect::Face     ? Face()
                              : p.Color == Expect::Shadow ? Shadow()
                                                          : Highlight();
        const int x = p.X < 0 ? w + p.X : p.X;
        const int y = p.FromTop ? FrameTop() + p.Dy : h + p.Dy;
        EXPECT_EQ(image.pixel(x, y), expected) << p.Name << " at " << x << "," << y;
    }
    const int left = LeftmostInk(image, FontHeight());
    EXPECT_GE(left, 8);
    EXPECT_LE(left, 10);
    EXPECT_LT(RightmostInk(image, FontHeight()), 8 + CaptionWidth());
    if (!c.Loaded) {
        EXPECT_EQ(box.Theme(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClassicPaintingTest, testing::ValuesIn(classicCases), RowName);

TEST_F(GroupBoxTest, ClassicCaptionCoversTheFrameOnTheBoxColour)
{
    UseStyle("Windows");
    MakeBox(QStringLiteral("    "));
    const QImage image = Grab();
    const int end = 8 + CaptionWidth();
    for (int x = 0; x < image.width() - 1; ++x)
        EXPECT_EQ(image.pixel(x, FrameTop()), x >= 8 && x < end ? Face() : Shadow()) << x;
}

TEST_F(GroupBoxTest, FlatBoxDrawsOneFrameInTheWindowFrameColour)
{
    MakeBox(QStringLiteral("設定")).setFlat(true);
    const QImage image = Grab();
    const QRgb frame = ResolveColor(static_cast<TColor>(0x80000006u)).rgb();
    EXPECT_EQ(image.pixel(0, FrameTop() + 10), frame);
    EXPECT_EQ(image.pixel(image.width() - 1, FrameTop() + 10), frame);
    EXPECT_EQ(image.pixel(20, image.height() - 1), frame);
    EXPECT_EQ(image.pixel(1, FrameTop() + 10), Face());
}

struct FontCase {
    const char* Name;
    int PixelSize;
};

class ThemedFrameTest : public GroupBoxTest, public testing::WithParamInterface<FontCase> {};

TEST_P(ThemedFrameTest, StopsOnBothSidesOfTheCaptionBox)
{
    QFont font = WindowFont();
    if (GetParam().PixelSize)
        font.setPixelSize(GetParam().PixelSize);
    // Blanks have no ink, so the top edge shows the frame's gap alone.
    MakeBox(QStringLiteral("   "), font);
    ASSERT_NE(box_->Theme(), nullptr);
    const QImage image = Grab();
    ASSERT_FALSE(LooksClassic(image));
    const int top = FrameTop();
    const int gapEnd = 8 + CaptionWidth() + 8;
    for (int x = 4; x < image.width() - 8; ++x) {
        if (x >= 8 && x < gapEnd)
            EXPECT_EQ(image.pixel(x, top), Face()) << x;
        else
            EXPECT_NE(image.pixel(x, top), Face()) << x;
    }
    EXPECT_EQ(image.pixel(100, top - 1), Face());
}

INSTANTIATE_TEST_SUITE_P(Fonts, ThemedFrameTest,
                         testing::Values(FontCase{"window_font", 0}, FontCase{"large", 20}), RowName);

TEST_F(GroupBoxTest, ThemedCaptionIsCentredInTheGap)
{
    MakeBox(QStringLiteral("設定"));
    const QImage image = Grab();
    const int left = LeftmostInk(image, FontHeight());
    EXPECT_GE(left, 12);
    EXPECT_LE(left, 14);
    EXPECT_LT(RightmostInk(image, FontHeight()), 12 + CaptionWidth());
}

struct EmptyCaptionCase {
    const char* Name;
    const char* Style;
};

class EmptyCaptionTest : public GroupBoxTest, public testing::WithParamInterface<EmptyCaptionCase> {};

TEST_P(EmptyCaptionTest, LeavesTheFrameWholeWithoutText)
{
    UseStyle(GetParam().Style);
    MakeBox(QString());
    const QImage image = Grab();
    for (int x = 4; x < image.width() - 8; ++x)
        EXPECT_NE(image.pixel(x, FrameTop()), Face()) << x;
    EXPECT_EQ(LeftmostInk(image, FontHeight()), -1);
}

INSTANTIATE_TEST_SUITE_P(Styles, EmptyCaptionTest,
                         testing::Values(EmptyCaptionCase{"themed", "Fusion"},
                                         EmptyCaptionCase{"classic", "Windows"}),
                         RowName);

struct StateCase {
    const char* Name;
    bool Enabled;
    int State;
    QPalette::ColorGroup Group;
};

class ThemedStateTest : public GroupBoxTest, public testing::WithParamInterface<StateCase> {};

TEST_P(ThemedStateTest, MeasuresAndDrawsWithTheBoxState)
{
    const StateCase& c = GetParam();
    InstallSpy();
    ThemedGroupBox& box = MakeBox(QStringLiteral("設定"));
    box.setEnabled(c.Enabled);
    spy_.Measures.clear();
    spy_.Backgrounds.clear();
    spy_.Texts.clear();
    const QImage image = Grab();

    const int h = FontHeight(), w = CaptionWidth();
    ASSERT_EQ(spy_.Measures.size(), 2u);
    EXPECT_EQ(spy_.Measures[0].Text, u"0");
    EXPECT_EQ(spy_.Measures[1].Text, u"設定");
    for (const Spy::Measure& m : spy_.Measures) {
        EXPECT_EQ(m.Part, 4);
        EXPECT_EQ(m.State, c.State);
        EXPECT_EQ(m.Flags, 0x21u);
    }
    ASSERT_EQ(spy_.Backgrounds.size(), 1u);
    EXPECT_EQ(spy_.Backgrounds[0].Part, 4);
    EXPECT_EQ(spy_.Backgrounds[0].State, c.State);
    EXPECT_EQ(spy_.Backgrounds[0].Rect, (RECT{0, h / 2 - 1, 240, 192}));
    ASSERT_EQ(spy_.Texts.size(), 1u);
    EXPECT_EQ(spy_.Texts[0].State, c.State);
    EXPECT_EQ(spy_.Texts[0].Flags, 0x21u);
    EXPECT_EQ(spy_.Texts[0].Rect, (RECT{8, 0, 8 + w + 8, h}));

    // The caption in the colour that the style gives text in that state; its darkest pixel, as the
    // glyphs are smoothed.
    const QRgb text = box.palette().color(c.Group, QPalette::WindowText).rgb();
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
    ThemedGroupBox& box = MakeBox(QStringLiteral("設定"));
    const QImage enabled = Grab();
    box.setEnabled(false);
    EXPECT_NE(Grab(), enabled);
}

TEST_F(GroupBoxTest, ClassicPaintingIgnoresTheEnabledState)
{
    UseStyle("Windows");
    ThemedGroupBox& box = MakeBox(QStringLiteral("設定"));
    const QImage enabled = Grab();
    box.setEnabled(false);
    EXPECT_EQ(Grab(), enabled);
}

struct FallbackCase {
    const char* Name;
    const char16_t* FailMeasureOf;
    bool FailBackground;
};

class FallbackTest : public GroupBoxTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(FallbackTest, PaintsClassicallyAndDrawsNoThemedCaption)
{
    InstallSpy();
    spy_.FailMeasureOf = GetParam().FailMeasureOf;
    spy_.FailBackground = GetParam().FailBackground;
    MakeBox(QStringLiteral("設定"));
    ASSERT_NE(box_->Theme(), nullptr);
    spy_.Texts.clear();
    const QImage image = Grab();
    EXPECT_TRUE(LooksClassic(image));
    EXPECT_TRUE(spy_.Texts.empty());
    EXPECT_LE(LeftmostInk(image, FontHeight()), 10);
}

INSTANTIATE_TEST_SUITE_P(Failures, FallbackTest,
                         testing::Values(FallbackCase{"zero_measurement", u"0", false},
                                         FallbackCase{"caption_measurement", u"設定", false},
                                         FallbackCase{"frame", u"none", true}),
                         RowName);

TEST_F(GroupBoxTest, MissingLibraryIsClassicAndSilent)
{
    testing::internal::CaptureStderr();
    LoadThemeLibrary(QStringLiteral("/nonexistent/libdovrik_uxtheme.so"));
    MakeBox(QStringLiteral("設定"));
    const QImage image = Grab();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(box_->Theme(), nullptr);
    EXPECT_TRUE(LooksClassic(image));
    EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(GroupBoxTest, SwitchingStyleReopensTheHandle)
{
    UseStyle("Windows");
    InstallSpy();
    MakeBox(QStringLiteral("設定"));
    EXPECT_EQ(box_->Theme(), nullptr);
    EXPECT_TRUE(LooksClassic(Grab()));

    UseStyle("Fusion");
    const HTHEME first = box_->Theme();
    ASSERT_NE(first, nullptr);
    QImage image = Grab();
    EXPECT_FALSE(LooksClassic(image));
    EXPECT_GE(LeftmostInk(image, FontHeight()), 12);

    UseStyle("Fusion");
    EXPECT_EQ(spy_.Closed, std::vector<HTHEME>{first});
    EXPECT_NE(box_->Theme(), nullptr);

    UseStyle("Windows");
    EXPECT_EQ(box_->Theme(), nullptr);
    EXPECT_TRUE(LooksClassic(Grab()));
}

TEST_F(GroupBoxTest, DestructionClosesTheHandle)
{
    InstallSpy();
    MakeBox(QStringLiteral("設定"));
    const HTHEME theme = box_->Theme();
    ASSERT_NE(theme, nullptr);
    window_.reset();
    EXPECT_EQ(spy_.Closed, std::vector<HTHEME>{theme});
}

TEST_F(GroupBoxTest, CheckBoxShowsTheThemedBackgroundThroughItsOwn)
{
    MakeBox(QStringLiteral("設定"));
    auto* check = new QCheckBox(QStringLiteral("参照用模様を表示"), box_);
    check->setGeometry(8, 160, 121, 17);
    check->show();
    const QImage image = Grab();
    const QRgb beside = image.pixel(8 + 121 + 6, 168);
    // Fusion shades the inside of its group frame, so a check box that filled itself with the box's
    // colour would stand out.
    ASSERT_NE(beside, Face());
    EXPECT_EQ(image.pixel(8 + 118, 168), beside);
    EXPECT_EQ(image.pixel(8 + 118, 161), beside);
}

} // namespace
