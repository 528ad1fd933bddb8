// The wiggle GIF of pictures made as renders are: a page, an ink and a stripe colour, with the
// levels a glyph's edges blend between them, laid out by the input. The GIF reads back as two frames
// of one eye's size, the left eye first, looping; with at most 256 colours every pixel is exact,
// with more the page, the ink and the stripes stay exact and every other pixel lies near its colour.
#include "FuzzSupport.h"

#include "WiggleGif.h"

#include <QImage>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>

using namespace dovrik;

namespace {

// The most a blended level may move per channel beyond 256 colours: a render's levels lie on the
// lines between its three colours, which the 253 entries left after them follow within two levels
// (on renders, and over a minute of this target's inputs); twice that leaves room for a crowded one.
constexpr int MaxLevelError = 4;

QRgb colourFrom(FuzzInput& input)
{
    const int red = input.byte();
    const int green = input.byte();
    const int blue = input.byte();
    return qRgb(red, green, blue);
}

QRgb blend(QRgb from, QRgb to, int level)
{
    const auto mix = [level](int a, int b) { return (a * (255 - level) + b * level + 127) / 255; };
    return qRgb(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)));
}

struct Picture {
    QImage eyes;
    std::array<QRgb, 3> kept; // page, ink, stripes
};

// Most pixels are the page, the ink or the stripes; the input blends some between ink and page or
// ink and stripes, as antialiasing does.
Picture pictureFrom(FuzzInput& input)
{
    Picture picture;
    for (QRgb& colour : picture.kept)
        colour = colourFrom(input);
    const int width = 1 + input.byte() % 64;
    const int eyeHeight = 1 + input.byte() % 32;
    picture.eyes = QImage(width, 2 * eyeHeight, QImage::Format_RGB32);
    for (int y = 0; y < picture.eyes.height(); ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t kind = input.byte();
            const QRgb under = kind & 1 ? picture.kept[2] : picture.kept[0];
            picture.eyes.setPixel(x, y,
                                  kind < 64   ? under
                                  : kind < 96 ? picture.kept[1]
                                              : blend(under, picture.kept[1], input.byte()));
        }
    return picture;
}

struct GifSource {
    const QByteArray& bytes;
    qsizetype at = 0;
};

int readGifBytes(GifFileType* file, GifByteType* into, int length)
{
    auto* from = static_cast<GifSource*>(file->UserData);
    const auto count = static_cast<int>(std::min<qsizetype>(length, from->bytes.size() - from->at));
    std::memcpy(into, from->bytes.constData() + from->at, static_cast<std::size_t>(count));
    from->at += count;
    return count;
}

std::set<QRgb> coloursOf(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

int channelError(QRgb a, QRgb b)
{
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::int32_t delayMs = 20 + input.byte() * 8;
    const Picture picture = pictureFrom(input);
    const QByteArray bytes = wiggleGif(picture.eyes, delayMs, picture.kept);

    GifSource source{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, readGifBytes, &error);
    FUZZ_CHECK(gif != nullptr);
    FUZZ_CHECK(DGifSlurp(gif) == GIF_OK);
    FUZZ_CHECK(gif->ImageCount == 2);
    FUZZ_CHECK(gif->SColorMap != nullptr && gif->SColorMap->ColorCount <= 256);

    const std::set<QRgb> colours = coloursOf(picture.eyes);
    const std::set<QRgb> kept(picture.kept.begin(), picture.kept.end());
    const int eyeHeight = picture.eyes.height() / 2;
    for (int frame = 0; frame < 2; ++frame) {
        const SavedImage& saved = gif->SavedImages[frame];
        FUZZ_CHECK(saved.ImageDesc.Width == picture.eyes.width() && saved.ImageDesc.Height == eyeHeight);
        for (int y = 0; y < eyeHeight; ++y)
            for (int x = 0; x < picture.eyes.width(); ++x) {
                const GifByteType index = saved.RasterBits[y * picture.eyes.width() + x];
                FUZZ_CHECK(index < gif->SColorMap->ColorCount);
                const GifColorType& entry = gif->SColorMap->Colors[index];
                const QRgb got = qRgb(entry.Red, entry.Green, entry.Blue);
                const QRgb wanted = picture.eyes.pixel(x, frame * eyeHeight + y);
                if (colours.size() <= 256 || kept.contains(wanted))
                    FUZZ_CHECK(got == wanted);
                else
                    FUZZ_CHECK(channelError(got, wanted) <= MaxLevelError);
            }
    }
    DGifCloseFile(gif, nullptr);
    return 0;
}
