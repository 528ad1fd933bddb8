// PNG files painted and compressed a band at a time on several threads: whatever the bands and the
// threads, libpng and Qt read back the whole view's pixels, and the bytes depend on the bands alone.
#include "PngFormat.h"

#include "FileBytes.h"
#include "OffscreenApplication.h"
#include "TableRows.h"
#include "TempFolderTest.h"
#include "WholeView.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace dovrik;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// A long text, so that the bands cut through lines and the pieces of the stream reach back into the
// ones before them.
RenderJob longJob(bool manyColours, ViewMode view)
{
    std::u32string text;
    for (int i = 0; i < 60; ++i)
        text += U"立体#視テキスト# ☃ Ωμέγα ab#cdef#ghijklmnop q\r\n";
    RenderJob job{shareText(std::move(text)), {}};
    job.settings.font.name = "DejaVu Sans";
    job.settings.font.height = -16;
    if (manyColours) {
        // Red text's edges blend into a blue page and into green stripes: more colours than a palette
        // holds.
        job.settings.font.color = Color::rgb(220, 30, 40);
        job.settings.pageColor = Color::rgb(20, 40, 200);
        job.settings.referenceStripes = true;
        job.settings.stripeColor = Color::rgb(30, 200, 60);
        job.settings.viewMode = ViewMode::Cross;
    }
    if (view != ViewMode::Parallel)
        job.settings.viewMode = view;
    return job;
}

struct PngCase {
    const char* name;
    bool manyColours;
    ViewMode view;
    // The colour type the file says: 3 palette, 2 red, green and blue.
    int colourType;
};

const PngCase pngCases[] = {
    {"Palette", false, ViewMode::Parallel, 3},
    {"ManyColours", true, ViewMode::Parallel, 2},
    // A palette the view knows before painting, and zlib's quicker level.
    {"AutostereogramDots", false, ViewMode::Autostereogram, 3},
};

class PngFormatTest : public TempFolderTest, public testing::WithParamInterface<PngCase> {
protected:
    std::string write(const RenderJob& job, Banding banding, const std::string& name)
    {
        std::string path = (dir_ / name).string();
        PngFormat().write({job, path, 96, SpecialTarget::Refuse, banding, LaidOutCheck{}});
        return path;
    }
};

// The pixels libpng reads from the file, as 32-bit RGB with the top byte 0xFF.
std::vector<std::uint32_t> libpngPixels(const std::string& path, png_uint_32& width, png_uint_32& height)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    width = image.width;
    height = image.height;
    return pixels;
}

TEST_P(PngFormatTest, AnyBandsOnAnyThreadsReadBackAsTheWholeView)
{
    const RenderJob job = longJob(GetParam().manyColours, GetParam().view);
    const QImage whole = viewImage(job).convertToFormat(QImage::Format_RGB32);
    for (const std::int32_t rows : {0, 1, 7, 64}) {
        std::string firstBytes;
        for (const std::size_t jobs : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
            SCOPED_TRACE(testing::Message() << "bands of " << rows << " rows on " << jobs << " threads");
            const std::string path = write(job, {jobs, rows}, "view.png");
            const std::string bytes = readBytes(path);
            ASSERT_GT(bytes.size(), 26U);
            EXPECT_EQ(static_cast<int>(bytes[25]), GetParam().colourType);
            if (firstBytes.empty())
                firstBytes = bytes;
            else
                EXPECT_TRUE(bytes == firstBytes) << "the bytes change with the threads";

            const QImage read(QString::fromStdString(path));
            ASSERT_FALSE(read.isNull());
            EXPECT_TRUE(read.convertToFormat(QImage::Format_RGB32) == whole);

            png_uint_32 width = 0;
            png_uint_32 height = 0;
            const std::vector<std::uint32_t> pixels = libpngPixels(path, width, height);
            ASSERT_EQ(width, static_cast<png_uint_32>(whole.width()));
            ASSERT_EQ(height, static_cast<png_uint_32>(whole.height()));
            bool same = true;
            for (int y = 0; y < whole.height() && same; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(whole.constScanLine(y));
                for (int x = 0; x < whole.width() && same; ++x)
                    same =
                        pixels[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)] == row[x];
            }
            EXPECT_TRUE(same) << "libpng reads other pixels";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PngFormatTest, testing::ValuesIn(pngCases), RowName);

} // namespace
