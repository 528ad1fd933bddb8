// Pictures of any size and colours, cut into pieces of any rows: the rows each piece encodes (a
// palette's numbered on their own and renumbered) and compresses after the window of the ones before
// it, given to zlib in bits of any size at either effort, joined, inflate to the rows of the whole
// picture encoded at once.
#include "DeflatePiece.h"
#include "PngRows.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

using namespace dovrik;

namespace {

std::vector<std::uint8_t> inflated(const std::vector<std::uint8_t>& stream, std::size_t expected)
{
    std::vector<std::uint8_t> out(expected + 1);
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
        std::abort();
    out.resize(length);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Four bytes of shape, then at least one of pixels.
    if (size < 5)
        return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    const int pieceRows = 1 + data[2] % 16;
    // Either effort, whose pieces join in the same way.
    const DeflateEffort effort = data[2] & 0x80 ? DeflateEffort::Quick : DeflateEffort::Usual;
    // Few colours give the palette path, many the filtered red, green and blue.
    const unsigned colours = data[3] & 1 ? 2 + data[3] % 7 : 1024;
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 4 + static_cast<std::size_t>(y * width + x) % (size - 4);
            const unsigned value = (data[at] * 2654435761U + static_cast<unsigned>(x)) % colours;
            picture.setPixel(x, y, 0xFF000000U | (value * 0x9E3779U & 0xFFFFFFU));
        }

    // The whole picture numbered at once is numbered as the palette is.
    PaletteRows wholePalette(width);
    std::vector<std::uint8_t> whole;
    const bool fits = wholePalette.encode(picture, 0, height, whole);
    const RgbRows rgb(width);
    if (!fits) {
        whole.clear();
        rgb.encode(picture, 0, height, whole);
    }
    ColourSet palette;
    palette.add(wholePalette.colours());
    const std::size_t rowBytes = fits ? wholePalette.rowBytes() : rgb.rowBytes();

    const std::array<std::uint8_t, 2> header = zlibHeader(effort);
    std::vector<std::uint8_t> stream(header.begin(), header.end());
    std::uint32_t adler = 1;
    for (int top = 0; top < height; top += pieceRows) {
        const int bottom = std::min(top + pieceRows, height);
        std::vector<std::uint8_t> rows;
        if (fits) {
            // Each piece numbered on its own, knowing some of the palette or none of it.
            const std::size_t known = data[4] % (palette.colours().size() + 1);
            PaletteRows piecePalette(width, std::span(palette.colours()).first(known));
            if (!piecePalette.encode(picture, top, bottom, rows))
                std::abort();
            piecePalette.renumber(rows, piecePalette.numbersIn(palette));
        } else {
            rgb.encode(picture, top, bottom, rows);
        }
        const std::size_t before = static_cast<std::size_t>(top) * rowBytes;
        const std::span<const std::uint8_t> dictionary(whole.data(), before);
        // Given to zlib a few bytes at a time, as the rows of red, green and blue are.
        PieceDeflater deflater(dictionary, !fits, effort);
        const std::size_t bytesAtOnce = 1 + data[size - 1] % 97;
        for (std::size_t at = 0; at < rows.size(); at += bytesAtOnce)
            deflater.add(std::span(rows).subspan(at, std::min(bytesAtOnce, rows.size() - at)));
        const DeflatedPiece piece = deflater.finish(bottom == height);
        adler = adlerAfter(adler, piece);
        stream.insert(stream.end(), piece.bytes.begin(), piece.bytes.end());
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<std::uint8_t>(adler >> shift));
    if (inflated(stream, whole.size()) != whole)
        std::abort();
    return 0;
}
