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

void putFrame(GifFileType* gif, const GifByteType* indices, int width, int height, int hundredths)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = hundredths;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
    check(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr));
    // giflib takes the row without const, and does not write to it.
    auto* row = const_cast<GifByteType*>(indices);
    for (int y = 0; y < height; ++y, row += width)
        check(EGifPutLine(gif, row, width));
}

} // namespace

QByteArray wiggleGif(const QImage& eyes, std::int32_t delayMs, std::span<const QRgb> kept)
{
    // One palette for the whole view is one palette for both frames.
    const QImage both = eyes.convertToFormat(QImage::Format_RGB32);
    const int width = both.width();
    const int height = both.height() / 2;
    checkFormatSize({width, height}, ImageFileFormat::Gif);
    const std::optional<QImage> exact = exactlyIndexed(both);
    Palette palette = paletteOf(exact ? *exact : reducedIndexed(both, kept));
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
    putFrame(gif.get(), palette.indices.data(), width, height, hundredths);
    putFrame(gif.get(), palette.indices.data() + eyePixels, width, height, hundredths);
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        throw std::bad_alloc();
    return bytes;
}

} // namespace dovrik
