// A transparent page: the PNG laid over white is the render on a white page, over black the render
// on a black page, each within two levels, in every view that keeps the page apart from the text;
// the page itself is transparent. The anaglyph refuses it, and the formats without alpha keep the page.
#include "WholeView.h"

#include "AreaPainter.h"
#include "ColouredRender.h"
#include "ErrorText.h"
#include "ImageFile.h"
#include "OffscreenApplication.h"
#include "TableRows.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// In a small row-interleaved frame for the frame view.
RenderJob jobFor(ViewMode mode)
{
    RenderJob job = colouredJob(mode);
    job.settings.frame = {{400, 120}, FramePacking::Rows};
    return job;
}

// The picture laid over a background of one colour, as an image editor lays it.
QImage over(const QImage& picture, QRgb background)
{
    QImage composed(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int a = qAlpha(p);
            const auto mix = [a](int front, int back) { return (front * a + back * (255 - a) + 127) / 255; };
            composed.setPixel(x, y,
                              qRgb(mix(qRed(p), qRed(background)), mix(qGreen(p), qGreen(background)),
                                   mix(qBlue(p), qBlue(background))));
        }
    return composed;
}

int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

struct ViewCase {
    const char* name;
    ViewMode mode;
};

const ViewCase viewCases[] = {
    {"Parallel", ViewMode::Parallel},
    {"OverUnder", ViewMode::OverUnder},
    {"RowInterleavedFrame", ViewMode::Frame},
    {"Autostereogram", ViewMode::Autostereogram},
};

class TransparentPageTest : public testing::TestWithParam<ViewCase> {};

TEST_P(TransparentPageTest, LaidOverWhiteOrBlackIsTheRenderOnThatPage)
{
    const QTemporaryDir dir;
    RenderJob job = jobFor(GetParam().mode);
    job.settings.transparent = true;
    const std::string path = dir.filePath(u"page.png"_s).toStdString();
    writeImageFile(job, ImageFileFormat::Png, path, 96, SpecialTarget::Refuse, 3);
    const QImage picture = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the page's corner";

    for (const auto& [page, background] :
         {std::pair{Color::White, qRgb(255, 255, 255)}, std::pair{Color::Black, qRgb(0, 0, 0)}}) {
        RenderJob opaque = jobFor(GetParam().mode);
        opaque.settings.pageColor = page;
        const QImage expected = viewImage(opaque);
        ASSERT_EQ(expected.size(), picture.size());
        EXPECT_LE(largestDifference(over(picture, background), expected), 2) << qRed(background);
    }
    // The same bytes on one thread.
    const std::string again = dir.filePath(u"again.png"_s).toStdString();
    writeImageFile(job, ImageFileFormat::Png, again, 96, SpecialTarget::Refuse, 1);
    EXPECT_EQ(QImage(QString::fromStdString(again)), QImage(QString::fromStdString(path)));
}

INSTANTIATE_TEST_SUITE_P(Rows, TransparentPageTest, testing::ValuesIn(viewCases), RowName);

// The anaglyph mixes the eyes' colours into each pixel and has no page to leave out: refused, with
// a message that says why; a format without alpha writes the page as ever.
TEST(TransparentPageRefusal, AnaglyphRefusesAndJpegKeepsThePage)
{
    const QTemporaryDir dir;
    RenderJob anaglyph = jobFor(ViewMode::Anaglyph);
    anaglyph.settings.transparent = true;
    const std::string path = dir.filePath(u"anaglyph.png"_s).toStdString();
    try {
        writeImageFile(anaglyph, ImageFileFormat::Png, path, 96);
        ADD_FAILURE() << "the anaglyph took a transparent page";
    } catch (const TransparentViewError&) {
        EXPECT_NE(currentErrorText().find("アナグリフ"), std::string::npos);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));

    RenderJob pair = jobFor(ViewMode::Parallel);
    const std::string opaquePath = dir.filePath(u"opaque.jpg"_s).toStdString();
    const std::string transparentPath = dir.filePath(u"transparent.jpg"_s).toStdString();
    writeImageFile(pair, ImageFileFormat::Jpeg, opaquePath, 96);
    pair.settings.transparent = true;
    writeImageFile(pair, ImageFileFormat::Jpeg, transparentPath, 96);
    EXPECT_EQ(QImage(QString::fromStdString(opaquePath)), QImage(QString::fromStdString(transparentPath)));
}

// The wiggle GIF keeps a transparent page in its one transparent entry: the page's pixels, and those
// of the text's rim less than half covered, are transparent in both frames, each frame cleared
// before the next; the others keep their colour.
TEST(TransparentPageGif, PageIsTheTransparentEntryInBothFrames)
{
    const QTemporaryDir dir;
    RenderJob job = jobFor(ViewMode::Parallel);
    job.settings.transparent = true;
    const std::string path = dir.filePath(u"wiggle.gif"_s).toStdString();
    writeImageFile(job, ImageFileFormat::Gif, path, 96);
    QImageReader reader(QString::fromStdString(path));
    RenderJob eyes = jobFor(ViewMode::OverUnder);
    eyes.settings.transparent = true;
    const std::string eyesPath = dir.filePath(u"eyes.png"_s).toStdString();
    writeImageFile(eyes, ImageFileFormat::Png, eyesPath, 96);
    const QImage both = QImage(QString::fromStdString(eyesPath)).convertToFormat(QImage::Format_ARGB32);
    for (int frame = 0; frame < 2; ++frame) {
        const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull()) << frame;
        ASSERT_EQ(picture.height() * 2, both.height());
        int mismatched = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb want = both.pixel(x, y + frame * picture.height());
                const QRgb got = picture.pixel(x, y);
                const bool covered = qAlpha(want) >= 128;
                mismatched += covered != (qAlpha(got) == 255) ? 1 : 0;
                if (covered && (want | 0xFF000000U) != got)
                    ++mismatched;
            }
        EXPECT_EQ(mismatched, 0) << "frame " << frame;
    }
}

} // namespace
