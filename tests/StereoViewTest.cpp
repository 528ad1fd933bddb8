#include "WholeView.h"

#include "BitmapWriter.h"
#include "BmpFormat.h"
#include "ErrorText.h"
#include "FileBytes.h"
#include "OffscreenApplication.h"
#include "PaintStereoPair.h"
#include "PreviewPicture.h"
#include "QtDrawingSurface.h"
#include "TableRows.h"
#include "ViewBands.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

struct ViewCase {
    const char* name;
    ViewMode mode;
    bool referenceStripes;
    std::int32_t shift;
    std::int32_t panelGap;
    FrameFormat frame{};
    bool swapEyes = false;
};

// Two layouts for each mode: stripes off with a small shift, and stripes on with a shift larger
// than the gap, so that raised runs spill over the panel's edge into the gap and the other panel.
const ViewCase viewCases[] = {
    {"ParallelPlain", ViewMode::Parallel, false, 3, 20},
    {"ParallelStripesWideShift", ViewMode::Parallel, true, 30, 10},
    {"CrossPlain", ViewMode::Cross, false, 3, 20},
    {"CrossStripesWideShift", ViewMode::Cross, true, 30, 10},
    {"AnaglyphPlain", ViewMode::Anaglyph, false, 3, 20},
    {"AnaglyphStripesWideShift", ViewMode::Anaglyph, true, 30, 10},
    {"LeftEyePlain", ViewMode::LeftEye, false, 3, 20},
    {"LeftEyeStripesWideShift", ViewMode::LeftEye, true, 30, 10},
    {"RightEyePlain", ViewMode::RightEye, false, 3, 20},
    {"RightEyeStripesWideShift", ViewMode::RightEye, true, 30, 10},
    {"OverUnderPlain", ViewMode::OverUnder, false, 3, 20},
    {"OverUnderStripesWideShift", ViewMode::OverUnder, true, 30, 10},
    // Frames that enlarge the short text fourfold with odd remainders, and hold the long one.
    {"FrameSideBySideHalf", ViewMode::Frame, false, 3, 20, {{702, 2600}, FramePacking::SideBySideHalf}},
    {"FrameOverUnderStripesWideShift", ViewMode::Frame, true, 30, 10, {{642, 2598}, FramePacking::OverUnder}},
    {"FrameOverUnderHalf", ViewMode::Frame, false, 3, 20, {{702, 2600}, FramePacking::OverUnderHalf}},
    {"FrameSideBySide", ViewMode::Frame, true, 30, 10, {{702, 2600}, FramePacking::SideBySide}},
    // Interleaved in one frame, row by row, column by column and square by square, and the eyes
    // exchanged.
    {"FrameRows", ViewMode::Frame, false, 3, 20, {{702, 2600}, FramePacking::Rows}},
    {"FrameColumnsStripesWideShift", ViewMode::Frame, true, 30, 10, {{642, 2598}, FramePacking::Columns}},
    {"FrameCheckerboardSwapped",
     ViewMode::Frame,
     false,
     3,
     20,
     {{702, 2600}, FramePacking::Checkerboard},
     true},
    {"FrameSideBySideHalfSwapped",
     ViewMode::Frame,
     false,
     3,
     20,
     {{702, 2600}, FramePacking::SideBySideHalf},
     true},
    {"AutostereogramPlain", ViewMode::Autostereogram, false, 3, 20},
    {"AutostereogramCrossWideShift", ViewMode::AutostereogramCross, true, 30, 10},
};

// Ten spaces put the lone raised "X" of the first line far enough in that neither copy leaves its
// panel; the second line's raised run ends at the panel's edge and spills past it.
RenderJob jobFor(const ViewCase& row)
{
    RenderJob job;
    job.text = shareText(U"          #X#\r\nab#cdefghijklmnopqr#");
    RenderSettings& settings = job.settings;
    settings.font.name = "DejaVu Sans";
    settings.font.height = -16;
    settings.font.color = Color::Black;
    settings.referenceStripes = row.referenceStripes;
    settings.stripeColor = Color::rgb(160, 200, 240);
    settings.shift = row.shift;
    settings.panelGap = row.panelGap;
    settings.viewMode = row.mode;
    settings.frame = row.frame;
    settings.swapEyes = row.swapEyes;
    // Not white, so that a frame filled with anything but the page's colour shows.
    settings.pageColor = Color::rgb(250, 240, 200);
    return job;
}

// Forty lines with characters that the font lacks, drawn from fallback faces, and raised runs, so
// that the edges of a part cut through glyphs, stripes and displaced copies.
RenderJob longJobFor(const ViewCase& row)
{
    RenderJob job = jobFor(row);
    std::u32string text;
    for (int i = 0; i < 40; ++i)
        text += U"立体#視テキスト ☃ Ωμέγα ab#cdefghijklmnop q\r\n";
    job.text = shareText(std::move(text));
    return job;
}

QImage parallelPair(const RenderJob& job)
{
    RenderSettings settings = job.settings;
    settings.viewMode = ViewMode::Parallel;
    QtDrawingSurface surface({1, 1});
    PaintStereoPair(*job.text, settings, surface);
    return surface.image().copy();
}

// A whole image as the bitmap writer takes it.
class ImageBitmap final : public BitmapSource {
public:
    explicit ImageBitmap(const QImage& image) : image_(image) {}
    std::int32_t bitmapWidth() const override { return image_.width(); }
    std::int32_t bitmapHeight() const override { return image_.height(); }
    DibView deviceIndependentView() const override { return dibViewOf(image_); }

private:
    const QImage& image_;
};

QImage shownView(const RenderJob& job)
{
    QtDrawingSurface surface({1, 1});
    paintView(job, surface);
    return surface.image().copy();
}

int average(int a, int b)
{
    return (a + b + 1) / 2;
}

// The frame view built the plain way: each eye enlarged by repetition and centred in a frame of the
// background colour, the frames packed, and a half packing's pairs of columns or rows averaged.
QImage eyeInFrame(const QImage& eye, FrameSize frame, QRgb background)
{
    const int factor = std::min(frame.width / eye.width(), frame.height / eye.height());
    const int left = (frame.width - factor * eye.width()) / 2;
    const int top = (frame.height - factor * eye.height()) / 2;
    QImage framed(frame.width, frame.height, QImage::Format_RGB32);
    framed.fill(background);
    for (int y = 0; y < factor * eye.height(); ++y)
        for (int x = 0; x < factor * eye.width(); ++x)
            framed.setPixel(left + x, top + y, eye.pixel(x / factor, y / factor));
    return framed;
}

QImage halved(const QImage& frame, bool columns)
{
    QImage half(columns ? frame.width() / 2 : frame.width(), columns ? frame.height() : frame.height() / 2,
                QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            const QRgb a = frame.pixel(columns ? 2 * x : x, columns ? y : 2 * y);
            const QRgb b = frame.pixel(columns ? 2 * x + 1 : x, columns ? y : 2 * y + 1);
            half.setPixel(x, y, qRgb(average(qRed(a), qRed(b)), average(qGreen(a), qGreen(b)),
                                     average(qBlue(a), qBlue(b))));
        }
    return half;
}

QImage packedFrames(const QImage& leftEye, const QImage& rightEye, const FrameFormat& format, QRgb background)
{
    if (format.packing == FramePacking::Rows || format.packing == FramePacking::Columns ||
        format.packing == FramePacking::Checkerboard) {
        const QImage left = eyeInFrame(leftEye, format.size, background);
        const QImage right = eyeInFrame(rightEye, format.size, background);
        QImage packed(left.size(), QImage::Format_RGB32);
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x) {
                const int parity = format.packing == FramePacking::Rows      ? y % 2
                                   : format.packing == FramePacking::Columns ? x % 2
                                                                             : (x + y) % 2;
                packed.setPixel(x, y, parity == 0 ? left.pixel(x, y) : right.pixel(x, y));
            }
        return packed;
    }
    const bool sideBySide =
        format.packing == FramePacking::SideBySide || format.packing == FramePacking::SideBySideHalf;
    const bool half =
        format.packing == FramePacking::SideBySideHalf || format.packing == FramePacking::OverUnderHalf;
    QImage left = eyeInFrame(leftEye, format.size, background);
    QImage right = eyeInFrame(rightEye, format.size, background);
    if (half) {
        left = halved(left, sideBySide);
        right = halved(right, sideBySide);
    }
    QImage packed(sideBySide ? 2 * left.width() : left.width(), sideBySide ? left.height() : 2 * left.height(),
                  QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            packed.setPixel(x, y, left.pixel(x, y));
            packed.setPixel(sideBySide ? left.width() + x : x, sideBySide ? y : left.height() + y,
                            right.pixel(x, y));
        }
    return packed;
}

int luma(QRgb pixel)
{
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
}

// The first column of the panel at left in which a dark pixel of the first text line stands; a
// channel picks the red or the green level out of an anaglyph, else the luminance counts.
enum class Channel { Luma, Red, Green };

int firstInkColumn(const QImage& image, int left, int width, int top, int height, Channel channel)
{
    for (int x = left; x < left + width; ++x)
        for (int y = top; y < top + height; ++y) {
            const QRgb pixel = image.pixel(x, y);
            const int level = channel == Channel::Red     ? qRed(pixel)
                              : channel == Channel::Green ? qGreen(pixel)
                                                          : luma(pixel);
            if (level < 100)
                return x - left;
        }
    return -1;
}

class StereoViewTest : public testing::TestWithParam<ViewCase> {};

TEST_P(StereoViewTest, ComposesTheParallelPair)
{
    const RenderJob job = jobFor(GetParam());
    const RenderSettings& settings = job.settings;
    const QImage pair = parallelPair(job);
    const QImage view = shownView(job);
    const int margin = settings.margin;
    const int panel = settings.panelWidth;
    const int offset = settings.panelWidth + settings.panelGap;
    // The raised runs make the panels differ, so an exchange cannot pass for no change.
    ASSERT_NE(pair.copy(margin, 0, panel, pair.height()),
              pair.copy(margin + offset, 0, panel, pair.height()));

    switch (settings.viewMode) {
    case ViewMode::Parallel:
        EXPECT_EQ(view, pair);
        break;
    case ViewMode::Cross:
        ASSERT_EQ(view.size(), pair.size());
        for (int y = 0; y < pair.height(); ++y)
            for (int x = 0; x < pair.width(); ++x) {
                const bool inLeft = x >= margin && x < margin + panel;
                const bool inRight = x >= margin + offset && x < margin + offset + panel;
                const int from = inLeft ? x + offset : inRight ? x - offset : x;
                ASSERT_EQ(view.pixel(x, y), pair.pixel(from, y)) << "at " << x << ", " << y;
            }
        break;
    case ViewMode::Anaglyph:
        ASSERT_EQ(view.size(), QSize(2 * margin + panel, pair.height()));
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                const int left = luma(pair.pixel(x, y));
                const int right = luma(pair.pixel(x + offset, y));
                ASSERT_EQ(view.pixel(x, y), qRgb(left, right, right)) << "at " << x << ", " << y;
            }
        break;
    // Each eye's picture is its panel of the pair with a margin on either side, as it stands there;
    // over-under stacks the left eye's above the right eye's.
    case ViewMode::LeftEye:
        EXPECT_EQ(view, pair.copy(0, 0, 2 * margin + panel, pair.height()));
        break;
    case ViewMode::RightEye:
        EXPECT_EQ(view, pair.copy(offset, 0, 2 * margin + panel, pair.height()));
        break;
    case ViewMode::OverUnder:
        ASSERT_EQ(view.size(), QSize(2 * margin + panel, 2 * pair.height()));
        EXPECT_EQ(view.copy(0, 0, view.width(), pair.height()), pair.copy(0, 0, view.width(), pair.height()));
        EXPECT_EQ(view.copy(0, pair.height(), view.width(), pair.height()),
                  pair.copy(offset, 0, view.width(), pair.height()));
        break;
    case ViewMode::Frame: {
        const QImage leftEye = pair.copy(0, 0, 2 * margin + panel, pair.height());
        const QImage rightEye = pair.copy(offset, 0, 2 * margin + panel, pair.height());
        EXPECT_EQ(view, settings.swapEyes
                            ? packedFrames(rightEye, leftEye, settings.frame, pair.pixel(0, 0))
                            : packedFrames(leftEye, rightEye, settings.frame, pair.pixel(0, 0)));
        break;
    }
    // Made of dots, not of the pair's pixels; AutostereogramViewTest reads its depths back.
    case ViewMode::Autostereogram:
    case ViewMode::AutostereogramCross:
        EXPECT_EQ(view.size(), QSize(2 * margin + panel + settings.autostereogram.period, view.height()));
        break;
    }
}

// Each eye finds the raised "X" twice the shift further right in its own panel than the right eye
// does: crossed disparity, which brings it in front of the page.
TEST_P(StereoViewTest, MarkedTextFloats)
{
    const RenderJob job = jobFor(GetParam());
    const RenderSettings& settings = job.settings;
    const QImage view = shownView(job);
    const int margin = settings.margin;
    const int panel = settings.panelWidth;
    const int offset = settings.panelWidth + settings.panelGap;
    const int lineTop = margin;
    const int lineHeight = 16;
    int leftEye = -1;
    int rightEye = -1;
    switch (settings.viewMode) {
    case ViewMode::Parallel:
        leftEye = firstInkColumn(view, margin, panel, lineTop, lineHeight, Channel::Luma);
        rightEye = firstInkColumn(view, margin + offset, panel, lineTop, lineHeight, Channel::Luma);
        break;
    case ViewMode::Cross:
        leftEye = firstInkColumn(view, margin + offset, panel, lineTop, lineHeight, Channel::Luma);
        rightEye = firstInkColumn(view, margin, panel, lineTop, lineHeight, Channel::Luma);
        break;
    case ViewMode::Anaglyph:
        leftEye = firstInkColumn(view, margin, panel, lineTop, lineHeight, Channel::Red);
        rightEye = firstInkColumn(view, margin, panel, lineTop, lineHeight, Channel::Green);
        break;
    // The frames are made of the eyes' pictures, as ComposesTheParallelPair shows.
    case ViewMode::LeftEye:
    case ViewMode::RightEye:
    case ViewMode::Frame: {
        RenderJob eye = job;
        eye.settings.viewMode = ViewMode::LeftEye;
        leftEye = firstInkColumn(shownView(eye), margin, panel, lineTop, lineHeight, Channel::Luma);
        eye.settings.viewMode = ViewMode::RightEye;
        rightEye = firstInkColumn(shownView(eye), margin, panel, lineTop, lineHeight, Channel::Luma);
        break;
    }
    case ViewMode::OverUnder:
        leftEye = firstInkColumn(view, margin, panel, lineTop, lineHeight, Channel::Luma);
        rightEye =
            firstInkColumn(view, margin, panel, view.height() / 2 + lineTop, lineHeight, Channel::Luma);
        break;
    case ViewMode::Autostereogram:
    case ViewMode::AutostereogramCross:
        GTEST_SKIP() << "an autostereogram shows no eye's picture; AutostereogramViewTest reads its depths";
    }
    ASSERT_GE(rightEye, 0);
    EXPECT_EQ(leftEye - rightEye, 2 * settings.shift);
}

// A size beyond the limit is refused before anything is painted, with the pair's own message, and
// the surface keeps the view it showed.
TEST_P(StereoViewTest, RefusedSizeKeepsThePreviousView)
{
    const RenderJob job = jobFor(GetParam());
    QtDrawingSurface surface({1, 1});
    paintView(job, surface);
    const QImage before = surface.image().copy();

    RenderJob tooTall = job;
    tooTall.settings.panelWidth = 1000;
    std::u32string tallText = *job.text;
    for (int i = 0; i < 100000; ++i)
        tallText += U"x\r\n";
    tooTall.text = shareText(std::move(tallText));
    std::string expected;
    try {
        QtDrawingSurface fresh({1, 1});
        PaintStereoPair(*tooTall.text, tooTall.settings, fresh);
    } catch (const ImageSizeError& error) {
        expected = imageSizeText(error);
    }
    ASSERT_NE(expected.find("大きすぎます"), std::string::npos) << expected;

    try {
        paintView(tooTall, surface);
        FAIL() << "the size was granted";
    } catch (const ImageSizeError& error) {
        EXPECT_EQ(imageSizeText(error), expected);
    }
    EXPECT_EQ(surface.image(), before);

    // A laid-out view refuses what paintView refuses, and goes on showing what it showed.
    PreviewPicture view;
    view.layOut(job);
    const QRect all(QPoint(), view.size());
    try {
        view.layOut(tooTall);
        FAIL() << "the size was granted";
    } catch (const ImageSizeError& error) {
        EXPECT_EQ(imageSizeText(error), expected);
    }
    EXPECT_EQ(view.part(all, all).image, before);
}

// Wherever the preview looks, it sees what the whole render paints there: parts that begin and end
// mid-line and mid-glyph, in a panel, across the gap, along the edges, and the whole.
TEST_P(StereoViewTest, EveryPartEqualsTheSameAreaOfTheWholeView)
{
    const RenderJob job = longJobFor(GetParam());
    const QImage whole = shownView(job);
    const int w = whole.width();
    const int h = whole.height();
    const QRect areas[] = {
        {0, 0, w, h},
        {0, 0, w, 37},
        {5, h / 2 - 7, w - 11, 53},
        {job.settings.margin + 3, 101, 60, 41},
        {w / 2 - 20, 13, 40, h - 30},
        {w - 17, h - 23, 17, 23},
        {0, h - 1, w, 1},
    };
    for (const QRect& area : areas) {
        PreviewPicture view;
        view.layOut(job);
        ASSERT_EQ(view.size(), whole.size());
        const PreviewPicture::Part part = view.part(area, area);
        EXPECT_EQ(part.origin, area.topLeft());
        EXPECT_TRUE(part.image.copy(QRect(QPoint(), area.size())) == whole.copy(area))
            << "the part at " << area.x() << "," << area.y() << " sized " << area.width() << "×"
            << area.height() << " differs from the whole view";
    }
}

// A change shows at once, also where the view painted a part with room round it before: a request
// inside that earlier part gets the new pixels, not the kept ones.
TEST_P(StereoViewTest, AChangeShowsWhereAPartWasPaintedBefore)
{
    RenderJob job = longJobFor(GetParam());
    PreviewPicture view;
    view.layOut(job);
    const QRect room(0, 20, view.size().width(), 100);
    view.part(QRect(10, 40, 30, 30), room);

    job.text = shareText(U"#moved# " + *job.text);
    view.layOut(job);
    const QRect inside(50, 60, 20, 20);
    const PreviewPicture::Part part = view.part(inside, inside);
    const QImage whole = shownView(job);
    EXPECT_TRUE(part.image.copy(inside.translated(-part.origin)) == whole.copy(inside));
}

// Bands of any height painted on any number of threads, put together, are the whole view; and a
// bitmap written band by band has the bytes of the whole view's bitmap. The band edges cut through
// lines, glyphs from fallback faces, stripes and displaced copies.
TEST_P(StereoViewTest, BandsOnAnyThreadsEqualTheWholeView)
{
    const RenderJob job = longJobFor(GetParam());
    QtDrawingSurface surface({1, 1});
    paintView(job, surface);
    const QImage whole = surface.image().copy();
    const QTemporaryDir dir;
    const std::string wholeFile = dir.filePath(u"whole.bmp"_s).toStdString();
    const std::string bandsFile = dir.filePath(u"bands.bmp"_s).toStdString();
    writeBitmapFile(ImageBitmap(whole), wholeFile);
    for (const Banding banding : {Banding{3, 7}, Banding{2, 23}, Banding{1, 64}, Banding{2, 0}}) {
        EXPECT_TRUE(paintViewInBands(job, banding) == whole)
            << banding.jobs << " threads, bands of " << banding.rows << " rows";
        BmpFormat().write({job, bandsFile, 96, SpecialTarget::Refuse, banding, LaidOutCheck{}});
        EXPECT_EQ(readBytes(bandsFile), readBytes(wholeFile))
            << banding.jobs << " threads, bands of " << banding.rows << " rows";
    }
}

TEST_P(StereoViewTest, ViewImageIsThePaintedView)
{
    const RenderJob job = jobFor(GetParam());
    EXPECT_EQ(viewImage(job), shownView(job));
}

INSTANTIATE_TEST_SUITE_P(Rows, StereoViewTest, testing::ValuesIn(viewCases), RowName);

// Each colour pair fills its channels with the luminance of the eye it gives them to.
TEST(AnaglyphColours, EachChannelTakesTheLuminanceOfItsEye)
{
    RenderJob job = jobFor(viewCases[0]);
    RenderSettings& settings = job.settings;
    const QImage pair = parallelPair(job);
    const int offset = settings.panelWidth + settings.panelGap;
    settings.viewMode = ViewMode::Anaglyph;
    struct Row {
        AnaglyphColors colors;
        bool redIsLeft, greenIsLeft, blueIsLeft;
    };
    for (const Row& row : {Row{AnaglyphColors::RedCyan, true, false, false},
                           Row{AnaglyphColors::GreenMagenta, false, true, false},
                           Row{AnaglyphColors::AmberBlue, true, true, false}}) {
        settings.anaglyph = row.colors;
        const QImage view = shownView(job);
        ASSERT_EQ(view.size(), QSize(2 * settings.margin + settings.panelWidth, pair.height()));
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                const int left = luma(pair.pixel(x, y));
                const int right = luma(pair.pixel(x + offset, y));
                const QRgb expected = qRgb(row.redIsLeft ? left : right, row.greenIsLeft ? left : right,
                                           row.blueIsLeft ? left : right);
                ASSERT_EQ(view.pixel(x, y), expected) << "at " << x << ", " << y;
            }
    }
}

} // namespace
