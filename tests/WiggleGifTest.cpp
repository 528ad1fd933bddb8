#include "WiggleGif.h"

#include "FormatSizeLimit.h"
#include "ImageFile.h"
#include "OffscreenApplication.h"
#include "SystemColors.h"
#include "TableRows.h"
#include "TempFolderTest.h"
#include "WholeView.h"

#include <QGuiApplication>

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

using namespace dovrik;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

// A GIF as giflib reads it back, whole.
struct ReadGif {
    // Refers to the caller's bytes without copying them. The constructor reads the whole file, so
    // a temporary is enough, but bytes must not be used after that.
    struct Source {
        const QByteArray& bytes;
        qsizetype at = 0;
    };

    explicit ReadGif(const QByteArray& bytes) : source{bytes}
    {
        int error = 0;
        gif = DGifOpen(&source, readBytes, &error);
        // ASSERT cannot be used in a constructor, so a failed open only leaves gif null. Tests
        // must check gif before calling the readers below, which use it unchecked.
        EXPECT_NE(gif, nullptr) << GifErrorString(error);
        if (gif) {
            EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
        }
    }
    ~ReadGif()
    {
        if (gif)
            DGifCloseFile(gif, nullptr);
    }
    // A copy would close the same giflib handle twice, and the handle keeps a pointer to this
    // object's source.
    ReadGif(const ReadGif&) = delete;
    ReadGif& operator=(const ReadGif&) = delete;

    // Hands giflib the next bytes, at most as many as are left: with 10 left and 16 asked for, it
    // copies 10 and returns 10. giflib takes a short count as a read error, so a truncated file
    // fails in the constructor.
    static int readBytes(GifFileType* file, GifByteType* into, int length)
    {
        auto* from = static_cast<Source*>(file->UserData);
        const auto count = static_cast<int>(std::min<qsizetype>(length, from->bytes.size() - from->at));
        std::memcpy(into, from->bytes.constData() + from->at, static_cast<std::size_t>(count));
        from->at += count;
        return count;
    }

    // The frame's pixels through the global colour table.
    QImage frame(int index) const
    {
        const SavedImage& saved = gif->SavedImages[index];
        QImage image(saved.ImageDesc.Width, saved.ImageDesc.Height, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // RasterBits holds one palette index a pixel, row after row without padding: pixel
                // (3, 2) of a frame 61 wide is at 2 * 61 + 3 = 125.
                const GifColorType color = gif->SColorMap->Colors[saved.RasterBits[y * image.width() + x]];
                image.setPixel(x, y, qRgb(color.Red, color.Green, color.Blue));
            }
        return image;
    }

    int delay(int index) const
    {
        // DelayTime is in hundredths of a second. Zeroed first, so a frame without a control block
        // gives 0 as well as a failed check.
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, index, &control), GIF_OK);
        return control.DelayTime;
    }

    // The NETSCAPE2.0 loop count, -1 when the file has none; giflib keeps the extensions before the
    // first frame with that frame.
    int loopCount() const
    {
        const SavedImage& first = gif->SavedImages[0];
        for (int i = 0; i < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock& block = first.ExtensionBlocks[i];
            // giflib keeps each sub-block as a block of its own, so the count is in the block
            // after the name; the last test keeps i + 1 inside the array.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && i + 1 < first.ExtensionBlockCount) {
                const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
                // The count follows the first byte, low byte first: 0x2C, 0x01 gives 0x2C | 0x01
                // << 8 = 300. Zero means looping forever.
                return data.Bytes[1] | (data.Bytes[2] << 8);
            }
        }
        return -1;
    }

    Source source;
    GifFileType* gif = nullptr;
};

// Black text antialiased on a coloured page: a few dozen colours, different in each eye.
QImage textPicture(int seed)
{
    QImage image(61, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // About one pixel in eleven is ink, at 0, 60, 120 or 180; the rest is 255, the page
            // colour. With seed 1, pixel (1, 1) gives 7 + 3 + 1 = 11, so ink is 3 * 60 = 180 and
            // the colour (169, 162, 141).
            const int ink = (x * 7 + y * 3 + seed) % 11 == 0 ? (x + y + seed) % 4 * 60 : 255;
            image.setPixel(x, y, qRgb(ink * 240 / 255, ink * 230 / 255, ink * 200 / 255));
        }
    return image;
}

// The over-under view of two eye pictures, as the wiggle GIF takes them.
QImage overUnder(const QImage& left, const QImage& right)
{
    QImage eyes(left.width(), 2 * left.height(), QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            eyes.setPixel(x, y, left.pixel(x, y));
            eyes.setPixel(x, left.height() + y, right.pixel(x, y));
        }
    return eyes;
}

TEST(WiggleGif, TwoFramesOfTheEyesLoopingForeverAndDecodingToThemExactly)
{
    const QImage left = textPicture(1);
    const QImage right = textPicture(5);
    ASSERT_NE(left, right);
    const ReadGif gif(wiggleGif(overUnder(left, right), 150, {}));
    ASSERT_NE(gif.gif, nullptr);
    EXPECT_EQ(gif.gif->SWidth, left.width());
    EXPECT_EQ(gif.gif->SHeight, left.height());
    ASSERT_EQ(gif.gif->ImageCount, 2);
    EXPECT_EQ(gif.frame(0), left);
    EXPECT_EQ(gif.frame(1), right);
    EXPECT_EQ(gif.delay(0), 15);
    EXPECT_EQ(gif.delay(1), 15);
    EXPECT_EQ(gif.loopCount(), 0);
}

struct DelayCase {
    const char* name;
    std::int32_t milliseconds;
    int hundredths;
};

class WiggleDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(WiggleDelay, IsTheNearestHundredthOfASecond)
{
    const QImage eye = textPicture(0);
    const ReadGif gif(wiggleGif(overUnder(eye, eye), GetParam().milliseconds, {}));
    ASSERT_NE(gif.gif, nullptr);
    EXPECT_EQ(gif.delay(0), GetParam().hundredths);
    EXPECT_EQ(gif.delay(1), GetParam().hundredths);
}

INSTANTIATE_TEST_SUITE_P(Cases, WiggleDelay,
                         testing::Values(DelayCase{"Shortest", 20, 2}, DelayCase{"Longest", 2000, 200},
                                         DelayCase{"HalfRoundsUp", 155, 16},
                                         DelayCase{"BelowHalfRoundsDown", 154, 15}),
                         RowName);

// A colour photograph's worth of colours: each eye has thousands, so the palette is quantised, and
// each pixel still comes back close to its colour.
TEST(WiggleGif, MoreThan256ColoursAreQuantisedToOneSharedPalette)
{
    QImage left(64, 64, QImage::Format_RGB32);
    QImage right(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            left.setPixel(x, y, qRgb(4 * x, 4 * y, 128));
            right.setPixel(x, y, qRgb(128, 4 * x, 4 * y));
        }
    const ReadGif gif(wiggleGif(overUnder(left, right), 150, {}));
    ASSERT_NE(gif.gif, nullptr);
    ASSERT_EQ(gif.gif->ImageCount, 2);
    EXPECT_LE(gif.gif->SColorMap->ColorCount, 256);
    for (const auto& [index, eye] : {std::pair{0, &left}, std::pair{1, &right}}) {
        const QImage decoded = gif.frame(index);
        long long difference = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb a = decoded.pixel(x, y);
                const QRgb b = eye->pixel(x, y);
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b));
            }
        // The median cut without dithering strays about 4 levels a channel on this smooth gradient.
        EXPECT_LT(static_cast<double>(difference) / (3.0 * 64 * 64), 6.0) << "frame " << index;
    }
}

// Renders of more than 256 colours: long texts antialiased between the page, the ink and the
// stripes, each eye with its own shifts.
struct ManyColoursCase {
    const char* name;
    RenderJob job;
};

RenderJob manyColours(std::u32string_view line, int characters, Color page, Color ink, Color stripes)
{
    std::u32string text;
    while (text.size() < static_cast<std::size_t>(characters))
        text += line;
    RenderJob job;
    job.text = shareText(std::move(text));
    RenderSettings& settings = job.settings;
    settings.pageColor = page;
    settings.font.color = ink;
    settings.referenceStripes = true;
    settings.stripeColor = stripes;
    return job;
}

const ManyColoursCase manyColoursCases[] = {
    {"RedInkWithStripes", manyColours(U"The #raised# words stand out from the page beside the #stripes#. ",
                                      370, Color::White, Color::rgb(255, 0, 0), Color::Silver)},
    {"SystemInkOnACreamPageWithFallbackFaces",
     manyColours(U"浮かぶ#文字#と沈む文字、#ab# ☃ cd. ", 900, Color::rgb(255, 250, 220),
                 Color::system(SystemColor::Highlight), Color::rgb(120, 200, 120))},
};

class WiggleGifOfManyColours : public TempFolderTest, public testing::WithParamInterface<ManyColoursCase> {};

// The page, the ink and the stripes cover nearly every pixel, so that a palette that moves them (the
// white page of a 5-bit median cut came out #F8F8F8) changes the whole picture.
TEST_P(WiggleGifOfManyColours, KeepsTheNamedColoursExactAndTheRestClose)
{
    const RenderJob& job = GetParam().job;
    const RenderSettings& settings = job.settings;
    const std::string path = (dir_ / "many.gif").string();
    writeImageFile(job, ImageFileFormat::Gif, path, 96);
    const std::string file = readBytes(path);
    const ReadGif gif(QByteArray(file.data(), static_cast<qsizetype>(file.size())));
    ASSERT_NE(gif.gif, nullptr);
    ASSERT_EQ(gif.gif->ImageCount, 2);
    const std::array<QRgb, 3> named{resolveColor(settings.pageColor).rgb(),
                                    resolveColor(settings.font.color).rgb(),
                                    resolveColor(settings.stripeColor).rgb()};
    std::unordered_set<QRgb> colours;
    std::set<int> entriesUsed;
    for (const auto& [frame, mode] : {std::pair{0, ViewMode::LeftEye}, std::pair{1, ViewMode::RightEye}}) {
        RenderJob eye = job;
        eye.settings.viewMode = mode;
        const QImage expected = viewImage(eye).convertToFormat(QImage::Format_RGB32);
        const QImage decoded = gif.frame(frame);
        ASSERT_EQ(decoded.size(), expected.size());
        const SavedImage& saved = gif.gif->SavedImages[frame];
        entriesUsed.insert(saved.RasterBits, saved.RasterBits + decoded.width() * decoded.height());
        std::array<int, 3> largest{};
        std::array<double, 3> sum{};
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = expected.pixel(x, y);
                const QRgb got = decoded.pixel(x, y);
                colours.insert(want);
                if (std::find(named.begin(), named.end(), want) != named.end()) {
                    ASSERT_EQ(got, want)
                        << "a named colour moved at " << x << "," << y << " of frame " << frame;
                }
                const std::array<int, 3> step{std::abs(qRed(got) - qRed(want)),
                                              std::abs(qGreen(got) - qGreen(want)),
                                              std::abs(qBlue(got) - qBlue(want))};
                for (std::size_t channel = 0; channel < 3; ++channel) {
                    largest[channel] = std::max(largest[channel], step[channel]);
                    sum[channel] += step[channel];
                }
            }
        const double pixels = static_cast<double>(expected.width()) * expected.height();
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Measured on these renders and three others of up to 1916 x 1036: at most 2 levels a
            // channel and a mean below 0.05, where giflib's 5-bit median cut strayed 7 and 1.4 to 6.9.
            // 256 entries strung along the lines between the named colours leave no wider gap.
            EXPECT_LE(largest[channel], 3) << "channel " << channel << " of frame " << frame;
            EXPECT_LT(sum[channel] / pixels, 0.1) << "channel " << channel << " of frame " << frame;
        }
    }
    ASSERT_GT(colours.size(), 256U) << "the render fits a palette exactly and tests nothing here";
    EXPECT_EQ(gif.gif->SColorMap->ColorCount, 256);
    // 254 to 256 in the renders measured: an entry whose box's colours all lie nearer another entry
    // is left unused. giflib's used 60 to 113.
    EXPECT_GE(entriesUsed.size(), 250U);
}

INSTANTIATE_TEST_SUITE_P(Rows, WiggleGifOfManyColours, testing::ValuesIn(manyColoursCases), RowName);

TEST(WiggleGif, PicturesWiderThanAGifCanSayAreRefused)
{
    const QImage wide(65536, 2, QImage::Format_RGB32);
    try {
        wiggleGif(wide, 150, {});
        FAIL() << "not refused";
    } catch (const FormatSizeError& error) {
        EXPECT_EQ(error.size(), (PixelSize{65536, 1}));
        EXPECT_EQ(error.format(), ImageFileFormat::Gif);
    }
}

} // namespace
