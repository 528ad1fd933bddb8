#include "WiggleGif.h"

#include "FormatSizeLimit.h"
#include "IndexedImage.h"
#include "ReducedPalette.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <vector>

namespace dovrik {

namespace {

struct Palette {
    std::vector<GifColorType> colors;
    // One index a pixel, row by row.
    std::vector<GifByteType> indices;
};

// An indexed picture's table and its indices, as giflib takes them.
Palette paletteOf(const QImage& indexed)
{
    Palette palette;
    for (const QRgb color : indexed.colorTable())
        palette.colors.push_back({static_cast<GifByteType>(qRed(color)),
                                  static_cast<GifByteType>(qGreen(color)),
                                  static_cast<GifByteType>(qBlue(color))});
    const auto width = static_cast<std::size_t>(indexed.width());
    palette.indices.resize(width * static_cast<std::size_t>(indexed.height()));
    auto row = palette.indices.begin();
    for (int y = 0; y < indexed.height(); ++y)
        row = std::copy_n(indexed.constScanLine(y), width, row);
    return palette;
}

// A GIF's colour table has a power of two entries; the unused ones are black.
int tableSize(std::size_t colors)
{
    int size = 2;
    while (static_cast<std::size_t>(size) < colors)
        size *= 2;
    return size;
}

struct GifCloser {
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// Every giflib call that can fail does so only for want of memory: the output is a byte array.
void check(int result)
{
    if (result != GIF_OK)
        throw std::bad_alloc();
}

void putLoopForever(GifFileType* gif)
{
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // Sub-block 1, then the loop count, 0 for forever, little-endian.
    static const GifByteType loop[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE));
    check(EGifPutExtensionBlock(gif, sizeof application, application));
    check(EGifPutExtensionBlock(gif, sizeof loop, loop));
    check(EGifPutExtensionTrailer(gif));
}

// transparent is the palette's transparent entry, or NO_TRANSPARENT_COLOR.
void putFrame(GifFileType* gif, const GifByteType* indices, int width, int height, int hundredths,
              int transparent)
{
    GraphicsControlBlock control{};
    // A frame with transparent pixels must not show the frame before through them: the area goes
    // back to the background before the next.
    control.DisposalMode = transparent == NO_TRANSPARENT_COLOR ? DISPOSE_DO_NOT : DISPOSE_BACKGROUND;
    control.UserInputFlag = false;
    control.DelayTime = hundredths;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
    check(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr));
    // giflib takes the row without const, and does not write to it.
    auto* row = const_cast<GifByteType*>(indices);
    for (int y = 0; y < height; ++y, row += width)
        check(EGifPutLine(gif, row, width));
}

// The picture without alpha: a pixel less than half covered becomes see-through, which a GIF's one
// transparent entry can say, in a colour the picture has nowhere else; the others keep their colour.
// Gives that colour, or nothing for a picture without alpha.
std::optional<QRgb> markTransparent(QImage& both)
{
    if (!both.hasAlphaChannel()) {
        both = both.convertToFormat(QImage::Format_RGB32);
        return std::nullopt;
    }
    // One bit for each of the 2^24 colours, whatever the picture's size.
    std::vector<bool> used(std::size_t{1} << 24U);
    QImage opaque(both.size(), QImage::Format_RGB32);
    for (int y = 0; y < both.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(both.constScanLine(y));
        for (int x = 0; x < both.width(); ++x)
            if (qAlpha(in[x]) >= 128)
                used[in[x] & 0xFFFFFFU] = true;
    }
    QRgb marker = qRgb(255, 0, 255);
    while (used[marker & 0xFFFFFFU])
        marker = 0xFF000000U | ((marker + 1) & 0xFFFFFFU);
    for (int y = 0; y < both.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(both.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < both.width(); ++x)
            out[x] = qAlpha(in[x]) >= 128 ? (in[x] | 0xFF000000U) : marker;
    }
    both = std::move(opaque);
    return marker;
}

} // namespace

QByteArray wiggleGif(const QImage& eyes, std::int32_t delayMs, std::span<const QRgb> kept)
{
    // One palette for the whole view is one palette for both frames.
    QImage both = eyes;
    const std::optional<QRgb> marker = markTransparent(both);
    const int width = both.width();
    const int height = both.height() / 2;
    checkFormatSize({width, height}, ImageFileFormat::Gif);
    std::vector<QRgb> exactColours(kept.begin(), kept.end());
    if (marker)
        exactColours.push_back(*marker);
    const std::optional<QImage> exact = exactlyIndexed(both);
    const QImage indexed = exact ? *exact : reducedIndexed(both, exactColours);
    Palette palette = paletteOf(indexed);
    int transparent = NO_TRANSPARENT_COLOR;
    if (marker) {
        const QList<QRgb> table = indexed.colorTable();
        transparent = static_cast<int>(table.indexOf(*marker));
    }
    const int colors = tableSize(palette.colors.size());
    palette.colors.resize(static_cast<std::size_t>(colors), GifColorType{0, 0, 0});
    const std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(colors, palette.colors.data()));
    if (!map)
        throw std::bad_alloc();

    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, appendBytes, &error));
    if (!gif)
        throw std::bad_alloc();
    EGifSetGifVersion(gif.get(), true);
    check(EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()));
    putLoopForever(gif.get());
    const int hundredths = (delayMs + 5) / 10;
    const auto eyePixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    putFrame(gif.get(), palette.indices.data(), width, height, hundredths, transparent);
    putFrame(gif.get(), palette.indices.data() + eyePixels, width, height, hundredths, transparent);
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        throw std::bad_alloc();
    return bytes;
}

} // namespace dovrik
