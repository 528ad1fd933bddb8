#include "PngFormat.h"

#include "DeflatePiece.h"
#include "IndexedImage.h"
#include "PngChunks.h"
#include "PngRows.h"
#include "QtEncoder.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

namespace dovrik {

namespace {

using BandColours = std::optional<std::vector<QRgb>>;

// The colours of the view, in the order they first come; nothing when it has more than a palette
// holds.
BandColours viewPalette(const ViewPlan& view, const Banding& banding, AreaPainter& painter)
{
    const BandLayout bands(view.size, banding, BandLayout::Order::TopFirst);
    InOrderWork<AreaPainter, BandColours> work(
        bands.count(), banding.jobs, painter, [&view, &bands](AreaPainter& bandPainter, std::size_t index) {
            ColourSet colours;
            if (!colours.add(bandPainter.paint(view, bands.band(index))))
                return BandColours();
            return BandColours(colours.colours());
        });
    ColourSet all;
    for (std::size_t index = 0; index < bands.count(); ++index) {
        const BandColours colours = work.next();
        // The bands not yet started are not painted.
        if (!colours || !all.add(*colours))
            return std::nullopt;
    }
    return all.colours();
}

// The band's rows, encoded and compressed as the piece of the image's zlib stream that follows the
// bands above it. The rows just above the band are painted as well, for the window of the stream
// before it and the row the first filter looks at.
DeflatedPiece compressedBand(const ViewPlan& view, const BandLayout& bands, std::size_t index,
                             const PngRowEncoder& encoder, AreaPainter& painter)
{
    const QRect band = bands.band(index);
    const auto windowRows = static_cast<int>((DeflateWindow + encoder.rowBytes() - 1) / encoder.rowBytes());
    const int above = std::min(band.top(), windowRows + 1);
    const QRect area(0, band.top() - above, band.width(), band.height() + above);
    const QImage& pixels = painter.paint(view, area);
    // From the picture's top every row painted is encoded; below it, the first row painted serves
    // only the filter of the next.
    const int firstEncoded = area.top() == 0 ? 0 : 1;
    std::vector<std::uint8_t> rows;
    encoder.encode(pixels, firstEncoded, pixels.height(), rows);
    const std::span<const std::uint8_t> encoded(rows);
    const std::size_t before = static_cast<std::size_t>(above - firstEncoded) * encoder.rowBytes();
    return deflatePiece(encoded.subspan(before), encoded.first(before), index + 1 == bands.count(),
                        !encoder.indexed());
}

// Writes the file of a picture of size with palette (nothing for red, green and blue), whose rows'
// zlib stream is count pieces that next gives in order.
void writePng(SafeFileWriter& file, QSize size, const BandColours& palette, std::int32_t pixelsPerInch,
              std::size_t count, const std::function<DeflatedPiece()>& next)
{
    PngChunks chunks(file);
    chunks.header(size.width(), size.height(), palette ? 3 : 2);
    if (palette)
        chunks.palette(*palette);
    // pHYs counts pixels per metre in 31 bits.
    chunks.density(pixelsPerMetre(pixelsPerInch, std::numeric_limits<std::int64_t>::max()));
    std::uint32_t adler = 1;
    for (std::size_t index = 0; index < count; ++index) {
        DeflatedPiece piece = next();
        adler = adlerAfter(adler, piece);
        if (index == 0)
            piece.bytes.insert(piece.bytes.begin(), std::begin(ZlibHeader), std::end(ZlibHeader));
        if (index + 1 == count)
            appendBigEndian(piece.bytes, adler);
        chunks.imageData(piece.bytes);
    }
    chunks.end();
    file.commit();
}

} // namespace

void PngFormat::write(const ImageWrite& write) const
{
    AreaPainter painter;
    const ViewPlan view = planView(write.job, painter, write.checks);
    SafeFileWriter file(write.path, write.special);
    const BandLayout bands(view.size, write.banding, BandLayout::Order::TopFirst);
    if (bands.count() == 1) {
        // A picture of one band, a short line's, is painted once: its colours and its rows come from
        // the same pixels, and its one piece is the whole stream, as the bands' first and last.
        const QImage& pixels = painter.paint(view, bands.band(0));
        ColourSet colours;
        const BandColours palette = colours.add(pixels) ? BandColours(colours.colours()) : std::nullopt;
        const PngRowEncoder encoder(view.size.width(), palette.value_or(std::vector<QRgb>()));
        std::vector<std::uint8_t> rows;
        encoder.encode(pixels, 0, pixels.height(), rows);
        writePng(file, view.size, palette, write.pixelsPerInch, 1,
                 [&] { return deflatePiece(rows, {}, true, !encoder.indexed()); });
        return;
    }
    const BandColours palette = viewPalette(view, write.banding, painter);
    const PngRowEncoder encoder(view.size.width(), palette.value_or(std::vector<QRgb>()));
    InOrderWork<AreaPainter, DeflatedPiece> work(
        bands.count(), write.banding.jobs, painter, [&](AreaPainter& bandPainter, std::size_t index) {
            return compressedBand(view, bands, index, encoder, bandPainter);
        });
    writePng(file, view.size, palette, write.pixelsPerInch, bands.count(), [&work] { return work.next(); });
}

std::size_t PngFormat::memory(const ViewPlan& view, const Banding& banding) const
{
    // Each band's rows encoded (at most 3 bytes of its 4 a pixel) and compressed (rarely larger).
    const std::size_t bands = bandMemory(view.size, banding);
    return bands + bands / 2 + bands / 4;
}

void writePngFile(const QImage& image, const std::string& path, SpecialTarget special)
{
    // An image drawn elsewhere of few colours is written with their palette; one with transparency
    // (the icon) keeps it.
    const std::optional<QImage> indexed = image.hasAlphaChannel() ? std::nullopt : exactlyIndexed(image);
    writeEncodedFile(indexed ? *indexed : image, "png", -1, path, special);
}

} // namespace dovrik
