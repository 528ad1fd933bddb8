#include "PngFormat.h"

#include "DeflatePiece.h"
#include "IndexedImage.h"
#include "PngChunks.h"
#include "PngRows.h"
#include "QtEncoder.h"
#include "ViewTable.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace dovrik {

namespace {

using BandColours = std::optional<std::vector<QRgb>>;

// The room for the pieces of the stream that wait for the palette: a rendered text's rows compress to
// a few per cent of their indices, so a quarter of the bands' memory holds the stream of the largest
// texts painted on one thread.
std::size_t keptPieceBytes(const ViewPlan& view, const Banding& banding)
{
    return bandMemory(view.size, banding) / 4;
}

// The view's palette, which each band adds its colours to in the bands' order, on whichever thread
// paints it. A colour's index is fixed once added, so a band's rows can be renumbered to the palette
// as soon as the bands above it have added theirs, while the bands below are still being painted.
class PaletteInOrder {
public:
    // Waits until the bands above index have added their colours, then adds those of band (none: more
    // than a palette holds, or its painting failed). Gives the band's renumbering while the view's
    // colours so far fit a palette.
    std::optional<Renumbering> add(std::size_t index, const PaletteRows* band)
    {
        std::unique_lock lock(mutex_);
        added_.wait(lock, [this, index] { return next_ == index; });
        tooMany_ = tooMany_ || !band || !all_.add(band->colours());
        ++next_;
        std::optional<Renumbering> numbers;
        if (!tooMany_)
            numbers = band->numbersIn(all_);
        lock.unlock();
        added_.notify_all();
        return numbers;
    }

    // The colours the bands have added so far.
    std::vector<QRgb> sofar()
    {
        const std::lock_guard lock(mutex_);
        return all_.colours();
    }

    // Once every band has added its colours.
    BandColours whole()
    {
        const std::lock_guard lock(mutex_);
        return tooMany_ ? std::nullopt : BandColours(all_.colours());
    }

private:
    std::mutex mutex_;
    std::condition_variable added_;
    std::size_t next_ = 0;
    bool tooMany_ = false;
    ColourSet all_;
};

// A band's rows, painted with the rows just above it for the window of the stream before it and the
// row the first filter looks at, to be encoded and compressed as the band's piece of the image's zlib
// stream, which follows the bands above it.
class EncodedBand {
public:
    EncodedBand(const ViewPlan& view, const BandLayout& bands, std::size_t index, std::size_t rowBytes,
                AreaPainter& painter, DeflateEffort effort)
        : last_(index + 1 == bands.count()), rowBytes_(rowBytes), effort_(effort)
    {
        const QRect band = bands.band(index);
        const auto windowRows = static_cast<int>((DeflateWindow + rowBytes - 1) / rowBytes);
        const int above = std::min(band.top(), windowRows + 1);
        const QRect area(0, band.top() - above, band.width(), band.height() + above);
        pixels_ = &painter.paint(view, area);
        // From the picture's top every row painted is encoded; below it, the first row painted
        // serves only the filter of the next.
        firstEncoded_ = area.top() == 0 ? 0 : 1;
        firstOfBand_ = above;
    }

    // Palette indices, all of the band's at once, since they are renumbered once its colours are
    // known: false when the rows have more colours than a palette holds.
    bool encode(PaletteRows& encoder)
    {
        return encoder.encode(*pixels_, firstEncoded_, pixels_->height(), rows_);
    }
    std::span<std::uint8_t> rows() { return rows_; }
    DeflatedPiece compressed() const
    {
        const std::span<const std::uint8_t> encoded(rows_);
        const std::size_t before = static_cast<std::size_t>(firstOfBand_ - firstEncoded_) * rowBytes_;
        return deflatePiece(encoded.subspan(before), encoded.first(before), last_, false, effort_);
    }

    // Red, green and blue, three times the bytes of indices: encoded and compressed a few rows at a
    // time.
    DeflatedPiece compressed(const RgbRows& encoder)
    {
        constexpr int RowsAtOnce = 32;
        encoder.encode(*pixels_, firstEncoded_, firstOfBand_, rows_);
        PieceDeflater deflater(rows_, true, effort_);
        for (int top = firstOfBand_; top < pixels_->height(); top += RowsAtOnce) {
            rows_.clear();
            encoder.encode(*pixels_, top, std::min(top + RowsAtOnce, pixels_->height()), rows_);
            deflater.add(rows_);
        }
        return deflater.finish(last_);
    }

private:
    bool last_;
    std::size_t rowBytes_;
    DeflateEffort effort_;
    const QImage* pixels_ = nullptr;
    int firstEncoded_ = 0;
    // The row of pixels where the band starts.
    int firstOfBand_ = 0;
    std::vector<std::uint8_t> rows_;
};

// What painting a band on the palette's path gives: whether the view's colours so far fit a palette,
// and the band's piece of the stream while the pieces are kept.
struct PaletteBand {
    bool fewColours = false;
    std::optional<DeflatedPiece> piece;
};

// The view through one painting of each band, on the palette's path: the palette, nothing when the
// view has more colours than it holds, and, when their bytes stay within keptBytes, the pieces of the
// stream, which are written only once the palette before them is whole.
struct PalettePass {
    BandColours palette;
    std::optional<std::vector<DeflatedPiece>> pieces;
};

PalettePass palettePass(const ViewPlan& view, const BandLayout& bands, std::size_t jobs,
                        std::size_t keptBytes, DeflateEffort effort, AreaPainter& painter)
{
    PaletteInOrder palette;
    const std::int32_t width = view.size.width();
    // Once the pieces outgrow their room the bands only give their colours, and are painted again.
    std::atomic<bool> keeping = true;
    InOrderWork<AreaPainter, PaletteBand> work(
        bands.count(), jobs, painter, [&](AreaPainter& bandPainter, std::size_t index) {
            PaletteRows encoder(width, palette.sofar());
            std::optional<EncodedBand> band;
            bool fits = false;
            try {
                band.emplace(view, bands, index, encoder.rowBytes(), bandPainter, effort);
                // The rows above the band are the band above's, whose colours came before.
                fits = band->encode(encoder);
            } catch (...) {
                palette.add(index, nullptr);
                throw;
            }
            const std::optional<Renumbering> numbers = palette.add(index, fits ? &encoder : nullptr);
            PaletteBand result{numbers.has_value(), std::nullopt};
            if (numbers && keeping) {
                encoder.renumber(band->rows(), *numbers);
                result.piece = band->compressed();
            }
            return result;
        });
    PalettePass pass{std::nullopt, std::vector<DeflatedPiece>()};
    std::size_t kept = 0;
    for (std::size_t index = 0; index < bands.count(); ++index) {
        PaletteBand band = work.next();
        // The bands not yet started are not painted.
        if (!band.fewColours)
            return {std::nullopt, std::nullopt};
        if (pass.pieces && band.piece && kept + band.piece->bytes.size() <= keptBytes) {
            kept += band.piece->bytes.size();
            pass.pieces->push_back(std::move(*band.piece));
        } else if (pass.pieces) {
            keeping = false;
            pass.pieces.reset();
        }
    }
    pass.palette = palette.whole();
    return pass;
}

// Writes the file of a picture of size with palette (nothing for red, green and blue), whose rows'
// zlib stream is count pieces that next gives in order.
void writePng(SafeFileWriter& file, QSize size, const BandColours& palette, bool alpha,
              std::int32_t pixelsPerInch, DeflateEffort effort, std::size_t count,
              const std::function<DeflatedPiece()>& next)
{
    PngChunks chunks(file);
    // A palette, red, green and blue, or those with alpha.
    chunks.header(size.width(), size.height(), palette ? 3 : alpha ? 6 : 2);
    if (palette) {
        chunks.palette(*palette);
        chunks.paletteAlpha(*palette);
    }
    // pHYs counts pixels per metre in 31 bits.
    chunks.density(pixelsPerMetre(pixelsPerInch, std::numeric_limits<std::int64_t>::max()));
    std::uint32_t adler = 1;
    for (std::size_t index = 0; index < count; ++index) {
        DeflatedPiece piece = next();
        adler = adlerAfter(adler, piece);
        if (index == 0) {
            const std::array<std::uint8_t, 2> header = zlibHeader(effort);
            piece.bytes.insert(piece.bytes.begin(), header.begin(), header.end());
        }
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
    const bool alpha = view.onBlackAndWhite != nullptr;
    const ViewPlan& painted = alpha ? view.onBlackAndWhite->front() : view;
    ViewPixels known = viewRow(view.settings.viewMode).view.pixels(painted.prepared.get());
    // A transparent page changes the view's colours, which are then known only once painted.
    if (alpha)
        known.colours.clear();
    const DeflateEffort effort = known.periodicDots ? DeflateEffort::Quick : DeflateEffort::Usual;
    // A view that knows its palette is painted once, numbered as that palette is.
    PalettePass pass{BandColours(known.colours), std::nullopt};
    if (known.colours.empty())
        pass = palettePass(view, bands, write.banding.jobs, keptPieceBytes(view, write.banding), effort,
                           painter);
    if (pass.pieces) {
        auto piece = pass.pieces->begin();
        writePng(file, view.size, pass.palette, alpha, fileDensity(write, view.size.width()), effort,
                 bands.count(), [&piece] { return std::move(*piece++); });
        return;
    }
    // The view painted again, now that its palette is whole or it is known to have none.
    const std::int32_t width = view.size.width();
    InOrderWork<AreaPainter, DeflatedPiece> work(
        bands.count(), write.banding.jobs, painter, [&](AreaPainter& bandPainter, std::size_t index) {
            if (!pass.palette) {
                const RgbRows encoder(width, alpha);
                EncodedBand band(view, bands, index, encoder.rowBytes(), bandPainter, effort);
                return band.compressed(encoder);
            }
            // Knowing every colour, the band is numbered as the palette is.
            PaletteRows encoder(width, *pass.palette);
            EncodedBand band(view, bands, index, encoder.rowBytes(), bandPainter, effort);
            band.encode(encoder);
            return band.compressed();
        });
    writePng(file, view.size, pass.palette, alpha, fileDensity(write, width), effort, bands.count(),
             [&work] { return work.next(); });
}

std::size_t PngFormat::memory(const ViewPlan& view, const Banding& banding) const
{
    // Each band's rows encoded (at most 3 bytes of its 4 a pixel) and compressed (rarely larger),
    // and the pieces that wait for the palette.
    // A transparent page paints each band on two pages before it takes their difference.
    const std::size_t bands = bandMemory(view.size, banding) * (view.onBlackAndWhite ? 3 : 1);
    return bands + bands / 2 + bands / 4 + keptPieceBytes(view, banding);
}

void writePngFile(const QImage& image, const std::string& path, SpecialTarget special)
{
    // An image drawn elsewhere of few colours is written with their palette; one with transparency
    // (the icon) keeps it.
    const std::optional<QImage> indexed = image.hasAlphaChannel() ? std::nullopt : exactlyIndexed(image);
    writeEncodedFile(indexed ? *indexed : image, "png", -1, path, special);
}

} // namespace dovrik
