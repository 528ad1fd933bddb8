#include "ImageFile.h"

#include "FileSizeLimit.h"
#include "FormatSizeLimit.h"
#include "FormatTable.h"
#include "ImageDensity.h"
#include "OffscreenApplication.h"
#include "QtDrawingSurface.h"
#include "TableRows.h"
#include "TempFolderTest.h"
#include "WholeView.h"

#include <QGuiApplication>
#include <QImageReader>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

using namespace dovrik;

namespace {

// Registered before the tests run and owned by GoogleTest from then on; the text rendering behind
// each image needs the application object.
const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// An anaglyph setting, so that a file in the shown view is a panel wide and a stereo file, in
// cross-eyed order whatever the setting, is a pair wide.
RenderJob anaglyphJob()
{
    RenderJob job;
    job.text = shareText(U"ab#cd#\r\n浮かぶ");
    RenderSettings& settings = job.settings;
    settings.font.name = "DejaVu Sans";
    settings.font.height = -16;
    settings.referenceStripes = true;
    settings.shift = 4;
    settings.viewMode = ViewMode::Anaglyph;
    return job;
}

QImage expectedImage(ViewMode mode)
{
    RenderJob job = anaglyphJob();
    job.settings.viewMode = mode;
    return viewImage(job).convertToFormat(QImage::Format_RGB32);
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
    // The representative picture, the first, which is what a reader of single images takes.
    {"MpoStartsWithTheLeftEye", ImageFileFormat::Mpo, "out.mpo", "jpeg", ViewMode::LeftEye, false},
};

// Combines the temporary folder with table rows; WithParamInterface adds the parameter to a
// fixture that already has a test base class.
class ImageFileRoundTrip : public TempFolderTest, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(ImageFileRoundTrip, ReadsBackAsTheShownView)
{
    const RoundTripCase& row = GetParam();
    const std::string path = (dir_ / row.fileName).string();
    writeImageFile(anaglyphJob(), row.format, path, 96);

    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), QByteArray(row.readFormat));
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    const QImage expected = expectedImage(row.shown);
    ASSERT_EQ(read.size(), expected.size());
    if (row.lossless) {
        EXPECT_EQ(read, expected);
        return;
    }
    // At quality 95 no level strays far; a wrong view or order would move whole glyphs.
    long long difference = 0;
    for (int y = 0; y < read.height(); ++y)
        for (int x = 0; x < read.width(); ++x) {
            const QRgb a = read.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            difference +=
                std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(static_cast<double>(difference) / (3.0 * read.width() * read.height()), 3.0);
    EXPECT_EQ(folderEntries(), std::set<std::string>{row.fileName});
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageFileRoundTrip, testing::ValuesIn(roundTrips), RowName);

// The density the render used, in the units each format counts in; a bitmap's fields stay 0, so that
// every bitmap keeps the bytes it always had.
struct DensityCase {
    const char* name;
    ImageFileFormat format;
    std::int32_t pixelsPerInch;
    ViewMode view;
    Density expected;
    int pngColourType; // 3 for the palette, 2 for RGB; 0 for the other formats
};

const DensityCase densityCases[] = {
    {"Png96", ImageFileFormat::Png, 96, ViewMode::Parallel, {3780, 3780, 1}, 3},
    {"Png144", ImageFileFormat::Png, 144, ViewMode::Parallel, {5669, 5669, 1}, 3},
    {"Png300", ImageFileFormat::Png, 300, ViewMode::Parallel, {11811, 11811, 1}, 3},
    // The anaglyph of shifted stripes has more than 256 colours: no palette.
    {"PngOfManyColours300", ImageFileFormat::Png, 300, ViewMode::Anaglyph, {11811, 11811, 1}, 2},
    {"Pns144", ImageFileFormat::Pns, 144, ViewMode::Parallel, {5669, 5669, 1}, 3},
    {"Pns300", ImageFileFormat::Pns, 300, ViewMode::Anaglyph, {11811, 11811, 1}, 3},
    {"Jpeg96", ImageFileFormat::Jpeg, 96, ViewMode::Parallel, {96, 96, 1}, 0},
    {"Jpeg144", ImageFileFormat::Jpeg, 144, ViewMode::Parallel, {144, 144, 1}, 0},
    {"Jpeg300", ImageFileFormat::Jpeg, 300, ViewMode::Anaglyph, {300, 300, 1}, 0},
    {"Jps144", ImageFileFormat::Jps, 144, ViewMode::Parallel, {144, 144, 1}, 0},
    {"Jps300", ImageFileFormat::Jps, 300, ViewMode::Parallel, {300, 300, 1}, 0},
    {"Mpo300", ImageFileFormat::Mpo, 300, ViewMode::Anaglyph, {300, 300, 1}, 0},
    // JFIF counts in 16 bits: the most it holds, where the low bits would say 4464.
    {"JpegPastItsField", ImageFileFormat::Jpeg, 70000, ViewMode::Parallel, {65535, 65535, 1}, 0},
    {"PngPastJpegsField", ImageFileFormat::Png, 70000, ViewMode::Parallel, {2755906, 2755906, 1}, 3},
    // Past Qt's int of pixels per metre, the most it holds.
    {"PngPastItsField", ImageFileFormat::Png, 2147483647, ViewMode::Parallel, {2147483647, 2147483647, 1}, 3},
    {"Bmp96", ImageFileFormat::Bmp, 96, ViewMode::Parallel, {0, 0, 0}, 0},
    {"Bmp300", ImageFileFormat::Bmp, 300, ViewMode::Anaglyph, {0, 0, 0}, 0},
};

class ImageFileDensity : public TempFolderTest, public testing::WithParamInterface<DensityCase> {};

TEST_P(ImageFileDensity, SaysThePixelsPerInchOfTheRender)
{
    const DensityCase& row = GetParam();
    RenderJob job = anaglyphJob();
    job.settings.viewMode = row.view;
    const std::string path = (dir_ / "out").string();
    writeImageFile(job, row.format, path, row.pixelsPerInch);
    const std::string bytes = readBytes(path);
    switch (row.format) {
    case ImageFileFormat::Png:
    case ImageFileFormat::Pns:
        EXPECT_EQ(pngDensity(bytes), row.expected);
        EXPECT_EQ(pngColourType(bytes), row.pngColourType);
        break;
    case ImageFileFormat::Jpeg:
    case ImageFileFormat::Jps:
    case ImageFileFormat::Mpo:
        EXPECT_EQ(jfifDensity(bytes), row.expected);
        break;
    default:
        EXPECT_EQ(bmpDensity(bytes), row.expected);
        const std::string at96 = (dir_ / "at96").string();
        writeImageFile(job, row.format, at96, 96);
        EXPECT_TRUE(readBytes(at96) == bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageFileDensity, testing::ValuesIn(densityCases), RowName);

struct FailureCase {
    const char* name;
    ImageFileFormat format;
    const char* message;
};

const FailureCase failures[] = {
    {"Bmp", ImageFileFormat::Bmp, "書き込み"},   {"Png", ImageFileFormat::Png, "書き込み"},
    {"Jpeg", ImageFileFormat::Jpeg, "書き込み"}, {"Pns", ImageFileFormat::Pns, "書き込み"},
    {"Gif", ImageFileFormat::Gif, "書き込み"},   {"Mpo", ImageFileFormat::Mpo, "書き込み"},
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
        const FileSizeLimit limit(100);
        EXPECT_THROW(writeImageFile(anaglyphJob(), row.format, path, 96), WriteError);
    }
    EXPECT_EQ(readBytes(path), "earlier");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"kept.img"});
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageFileFailure, testing::ValuesIn(failures), RowName);

TEST_F(TempFolderTest, FolderInTheWayIsACreateErrorNamingItInEveryFormat)
{
    const std::string path = (dir_ / "folder.img").string();
    std::filesystem::create_directory(path);
    for (const FormatRow& row : formatTable()) {
        SCOPED_TRACE(row.name);
        try {
            writeImageFile(anaglyphJob(), row.format, path, 96);
            ADD_FAILURE() << "a folder was written over";
        } catch (const FileCreateError& error) {
            EXPECT_EQ(error.path(), path);
        }
        EXPECT_TRUE(std::filesystem::is_empty(path));
        EXPECT_EQ(folderEntries(), std::set<std::string>{"folder.img"});
    }
}

struct BudgetCase {
    const char* name;
    ImageFileFormat format;
};

class ImageFileBudget : public TempFolderTest, public testing::WithParamInterface<BudgetCase> {};

// A file whose image the budget has no room for is painted only once the memory is given back, and
// gives its own back when it is written.
TEST_P(ImageFileBudget, WaitsForTheMemoryBeforePainting)
{
    const std::string path = (dir_ / "waited").string();
    MemoryBudget budget(std::size_t{1} << 20);
    std::optional<MemoryBudget::Lease> other(budget.reserve(budget.bytes()));
    std::atomic<bool> written = false;
    std::thread writer([&] {
        writeImageFile(anaglyphJob(), GetParam().format, path, 96, SpecialTarget::Refuse, 1, &budget);
        written = true;
    });
    // Long enough for a writer that did not wait to have written; a short wait lets a fault pass
    // unseen, it never fails a writer that waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(path));
    other.reset();
    writer.join();
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(budget.held(), 0u);
}

// The bitmap painted band by band, an encoder that takes the image whole, and the animation.
const BudgetCase budgetCases[] = {
    {"Bitmap", ImageFileFormat::Bmp},
    {"Png", ImageFileFormat::Png},
    {"Gif", ImageFileFormat::Gif},
};

INSTANTIATE_TEST_SUITE_P(Formats, ImageFileBudget, testing::ValuesIn(budgetCases), RowName);

TEST_F(TempFolderTest, RefusedSizeWritesNothing)
{
    const std::string path = (dir_ / "kept.png").string();
    writeBytes(path, "earlier");
    RenderJob job = anaglyphJob();
    job.settings.panelWidth = 1000;
    std::u32string text = *job.text;
    for (int i = 0; i < 100000; ++i)
        text += U"x\r\n";
    job.text = shareText(std::move(text));
    EXPECT_THROW(writeImageFile(job, ImageFileFormat::Png, path, 96), ImageSizeError);
    EXPECT_EQ(readBytes(path), "earlier");
}

// A job whose pair is exactly height rows tall: a panel one pixel wide, which every character
// overflows, so that each opens a line of its own below an empty first one; margins of one; and the
// font's and the lines' heights chosen so that whole lines fill the rest. Nothing where none do.
std::optional<RenderJob> jobOfHeight(std::int64_t height)
{
    RenderJob job = anaglyphJob();
    RenderSettings& settings = job.settings;
    settings.panelWidth = 1;
    settings.margin = 1;
    for (std::int32_t space = 1; space <= 100; ++space)
        for (std::int32_t pitch = 8; pitch <= 64; ++pitch) {
            // height = lines × pitch + (lines − 1) × space + 2 × margin
            if ((height - 2 + space) % (pitch + space) != 0)
                continue;
            settings.lineSpace = space;
            settings.font.height = -pitch;
            const std::int64_t lines = (height - 2 + space) / (pitch + space);
            job.text = shareText(std::u32string(static_cast<std::size_t>(lines - 1), U'x'));
            return job;
        }
    return std::nullopt;
}

// A picture as tall as its format holds is written; one a row taller is refused with its size,
// before any of it is painted (so the earlier file stays and no temporary one is left). A stereo
// file's picture is the pair whatever the view, the animation's each eye's.
struct FormatLimitCase {
    const char* name;
    ImageFileFormat format;
    // The width of the file's picture: an anaglyph's one panel with its margins, or the pair.
    std::int64_t width;
    std::int64_t tallest;
    // Nothing for a format that holds every image the image size limit admits.
    std::optional<std::int64_t> limit;
};

const FormatLimitCase formatLimits[] = {
    {"Jpeg", ImageFileFormat::Jpeg, 3, 65500, 65500},
    {"JpsTakesThePair", ImageFileFormat::Jps, 24, 65500, 65500},
    {"Png", ImageFileFormat::Png, 3, 1000000, 1000000},
    {"PnsTakesThePair", ImageFileFormat::Pns, 24, 1000000, 1000000},
    {"GifTakesOneEye", ImageFileFormat::Gif, 3, 65535, 65535},
    {"MpoTakesOneEye", ImageFileFormat::Mpo, 3, 65500, 65500},
    {"BmpHoldsMoreThanPng", ImageFileFormat::Bmp, 3, 1000001, std::nullopt},
};

class ImageFileFormatLimit : public TempFolderTest, public testing::WithParamInterface<FormatLimitCase> {};

TEST_P(ImageFileFormatLimit, WritesTheTallestAndRefusesOneRowMoreBeforePainting)
{
    const FormatLimitCase& row = GetParam();
    const std::string path = (dir_ / "kept.img").string();
    const std::optional<RenderJob> tallest = jobOfHeight(row.tallest);
    ASSERT_TRUE(tallest);
    writeImageFile(*tallest, row.format, path, 96);
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.size(), QSize(static_cast<int>(row.width), static_cast<int>(row.tallest)));
    if (!row.limit)
        return;

    writeBytes(path, "earlier");
    const std::optional<RenderJob> taller = jobOfHeight(row.tallest + 1);
    ASSERT_TRUE(taller);
    try {
        writeImageFile(*taller, row.format, path, 96);
        FAIL() << "not refused";
    } catch (const FormatSizeError& error) {
        EXPECT_EQ(error.size(), (PixelSize{row.width, row.tallest + 1}));
        EXPECT_EQ(error.format(), row.format);
        EXPECT_EQ(error.limit(), (PixelSize{*row.limit, *row.limit}));
    }
    EXPECT_EQ(readBytes(path), "earlier");
    EXPECT_EQ(folderEntries(), std::set<std::string>{"kept.img"});
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageFileFormatLimit, testing::ValuesIn(formatLimits), RowName);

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
                                         PathCase{"Mpo", "a.MPO", ImageFileFormat::Mpo},
                                         PathCase{"OtherExtension", "a.tif", ImageFileFormat::Bmp},
                                         PathCase{"NoExtension", "png", ImageFileFormat::Bmp},
                                         PathCase{"DotInFolderOnly", "/tmp/x.png/out", ImageFileFormat::Bmp},
                                         PathCase{"ExtensionWithTail", "a.pngx", ImageFileFormat::Bmp}),
                         RowName);

} // namespace
