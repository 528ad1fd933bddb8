/*
 * Tests writing a rendered stereo view to an image file and choosing the format from a path. The
 * round-trip suite writes each format into a temporary folder, reads it back by content and
 * compares it with the view rendered directly in memory. The failure tests check that a write that
 * cannot succeed throws the right error type and leaves what was at the path untouched. All
 * writing tests start from the same anaglyph settings, so the expected pictures stay comparable.
 */
#include "ImageFile.h"

#include "FileSizeLimit.h"
#include "OffscreenApplication.h"
#include "QtDrawingSurface.h"
#include "StereoView.h"
#include "TableRows.h"
#include "TempFolderTest.h"

#include <QGuiApplication>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace dovrik;

namespace {

// Registered before the tests run and owned by GoogleTest from then on; the text rendering behind
// each image needs the application object.
const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// An anaglyph setting, so that a file in the shown view is a panel wide and a stereo file, in
// cross-eyed order whatever the setting, is a pair wide.
RenderSettings anaglyphSettings()
{
    RenderSettings settings;
    settings.text = U"ab#cd#\r\n浮かぶ";
    settings.font.name = "DejaVu Sans";
    settings.font.height = -16;
    settings.refPattern = true;
    settings.shift = 4;
    settings.viewMode = ViewMode::Anaglyph;
    return settings;
}

// Renders the same settings in the given mode without going through a file, so the round trip
// tests the writing and not the drawing. The conversion to RGB32 gives both sides one pixel
// format, which a direct image comparison needs.
QImage expectedImage(ViewMode mode)
{
    RenderSettings settings = anaglyphSettings();
    settings.viewMode = mode;
    return viewImage(settings).convertToFormat(QImage::Format_RGB32);
}

// The field shown is the view the file should contain, which can differ from the mode in the
// settings: the settings stay on Anaglyph while Jps and Pns are expected to hold the Cross pair.
// The flag lossless chooses between exact and approximate comparison.
struct RoundTripCase {
    const char* name;
    ImageFileFormat format;
    const char* fileName;
    const char* readFormat; // as QImageReader names what it finds in the file
    ViewMode shown;
    bool lossless;
};

const RoundTripCase roundTrips[] = {
    {"Bmp", ImageFileFormat::Bmp, "out.bmp", "bmp", ViewMode::Anaglyph, true},
    {"Png", ImageFileFormat::Png, "out.png", "png", ViewMode::Anaglyph, true},
    {"Jpeg", ImageFileFormat::Jpeg, "out.jpg", "jpeg", ViewMode::Anaglyph, false},
    {"Jps", ImageFileFormat::Jps, "out.jps", "jpeg", ViewMode::Cross, false},
    {"Pns", ImageFileFormat::Pns, "out.pns", "png", ViewMode::Cross, true},
    // The format, not the name, decides what is written.
    {"PngNamedBmp", ImageFileFormat::Png, "out.bmp", "png", ViewMode::Anaglyph, true},
    // The wiggle animation's first frame, which is what a reader of single images takes.
    {"GifStartsWithTheLeftEye", ImageFileFormat::Gif, "out.gif", "gif", ViewMode::LeftEye, true},
};

// Combines the temporary folder with table rows; WithParamInterface adds the parameter to a
// fixture that already has a test base class.
class ImageFileRoundTrip : public TempFolderTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(ImageFileRoundTrip, ReadsBackAsTheShownView)
{
    const RoundTripCase& row = GetParam();
    const std::string path = (dir_ / row.fileName).string();
    writeImageFile(anaglyphSettings(), row.format, path);

    QImageReader reader(QString::fromStdString(path));
    // Makes the reader ignore the extension, so a PNG stored as out.bmp is reported as png.
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray(row.readFormat));
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    // Converting a null image gives another null image, so a failed read is still caught here,
    // with the reader's own message.
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    const QImage expected = expectedImage(row.shown);
    ASSERT_EQ(read.size(), expected.size());
    if (row.lossless) {
        EXPECT_EQ(read, expected);
        return;
    }
    // At quality 95 no level strays far; a wrong view or order would move whole glyphs.
    long long difference = 0;
    // JPEG changes pixel values, so the absolute differences of red, green and blue are added up
    // over the whole picture instead of asking for equality.
    for (int y = 0; y < read.height(); ++y)
        for (int x = 0; x < read.width(); ++x) {
            const QRgb a = read.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            difference +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    // Divides by three channels per pixel to get the mean difference per sample. A 100 by 20
    // picture has 6000 samples, so its sum must stay below 18000.
    EXPECT_LT(difference / (3.0 * read.width() * read.height()), 3.0);
    EXPECT_EQ(folderEntries(), std::set<std::string>{row.fileName});
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageFileRoundTrip, testing::ValuesIn(roundTrips), RowName);

struct FailureCase {
    const char* name;
    ImageFileFormat format;
    const char* message;
};

const FailureCase failures[] = {
    {"Bmp", ImageFileFormat::Bmp, "書き込み"},
    {"Png", ImageFileFormat::Png, "書き込み"},
    {"Jpeg", ImageFileFormat::Jpeg, "書き込み"},
    {"Pns", ImageFileFormat::Pns, "書き込み"},
    {"Gif", ImageFileFormat::Gif, "書き込み"},
};

class ImageFileFailure : public TempFolderTest, public testing::WithParamInterface<FailureCase> {};

// A file size limit stops the write half-way, for root too; the earlier file stays whole and no
// temporary file is left beside it.
TEST_P(ImageFileFailure, FailedWriteKeepsTheEarlierFile)
{
    const FailureCase& row = GetParam();
    const std::string path = (dir_ / "kept.img").string();
    writeBytes(path, "earlier");
    {
        // The limit object lives only in this inner block, around the write; the checks on the
        // folder come after it is gone.
        const FileSizeLimit limit(100);
        EXPECT_THROW(writeImageFile(anaglyphSettings(), row.format, path), WriteError);
    }
    EXPECT_EQ(readBytes(path), "earlier");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"kept.img"});
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageFileFailure, testing::ValuesIn(failures), RowName);

// Caught by hand instead of with EXPECT_THROW because the path carried by the error is checked
// too. The folder must also still be there afterwards.
TEST_F(TempFolderTest, FolderInTheWayIsACreateErrorNamingIt)
{
    const std::string path = (dir_ / "folder.png").string();
    std::filesystem::create_directory(path);
    try {
        writeImageFile(anaglyphSettings(), ImageFileFormat::Png, path);
        FAIL() << "a folder was written over";
    } catch (const FileCreateError& error) {
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(TempFolderTest, RefusedSizeWritesNothing)
{
    const std::string path = (dir_ / "kept.png").string();
    writeBytes(path, "earlier");
    RenderSettings settings = anaglyphSettings();
    settings.wordWrap = 1000;
    // Each pass adds a line break. At roughly 16 pixels a line, 100000 lines make a picture about
    // 1.6 million pixels high, which must be refused before the existing file is touched.
    for (int i = 0; i < 100000; ++i)
        settings.text += U"x\r\n";
    EXPECT_THROW(writeImageFile(settings, ImageFileFormat::Png, path), ImageSizeError);
    EXPECT_EQ(readBytes(path), "earlier");
}

struct PathCase {
    const char* name;
    const char* path;
    ImageFileFormat format;
};

class FormatForPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(FormatForPathTest, FollowsTheExtension)
{
    EXPECT_EQ(formatForPath(GetParam().path), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatForPathTest,
                         testing::Values(PathCase{"Png", "/tmp/a.png", ImageFileFormat::Png},
                                         PathCase{"PngUpperCase", "A.PNG", ImageFileFormat::Png},
                                         PathCase{"Jpg", "a.jpg", ImageFileFormat::Jpeg},
                                         PathCase{"JpegMixedCase", "a.JpEg", ImageFileFormat::Jpeg},
                                         PathCase{"Jps", "a.b.jps", ImageFileFormat::Jps},
                                         PathCase{"Pns", "a.PNS", ImageFileFormat::Pns},
                                         PathCase{"Bmp", "a.bmp", ImageFileFormat::Bmp},
                                         PathCase{"Gif", "a.Gif", ImageFileFormat::Gif},
                                         PathCase{"OtherExtension", "a.tif", ImageFileFormat::Bmp},
                                         PathCase{"NoExtension", "png", ImageFileFormat::Bmp},
                                         PathCase{"DotInFolderOnly", "/tmp/x.png/out", ImageFileFormat::Bmp},
                                         PathCase{"ExtensionWithTail", "a.pngx", ImageFileFormat::Bmp}),
                         RowName);

} // namespace
