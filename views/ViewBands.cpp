#include "ViewBands.h"

#include "BitmapWriter.h"
#include "ImageSizeLimit.h"
#include "InOrderWork.h"
#include "QtDrawingSurface.h"
#include "StereoView.h"
#include "SystemColors.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace dovrik {

namespace {

// Small enough that a band for each thread, and those waiting to be written, stay well within the
// memory of a single large image; large enough that the lines cut at band edges, which are painted
// in both bands, cost little. With the eighth a surface adds to its size, a band fills two huge
// pages.
constexpr std::int64_t BandBytes = std::int64_t{7} << 19;

std::int32_t rowsFor(const Banding& banding, QSize size)
{
    if (banding.rows > 0)
        return banding.rows;
    const std::int64_t rowBytes = std::int64_t{std::max(size.width(), 1)} * 4;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(BandBytes / rowBytes, 1, MaxImagePixels));
}

} // namespace

std::size_t bandMemory(QSize size, const Banding& banding)
{
    const std::int64_t rows = std::min<std::int64_t>(rowsFor(banding, size), std::max(size.height(), 1));
    const std::int64_t bandBytes = rows * std::max(size.width(), 1) * 4;
    return static_cast<std::size_t>(bandBytes) * (2 * std::max<std::size_t>(banding.jobs, 1) + 1);
}

namespace {

// The view's bands, numbered from the top or from the bottom.
class Bands {
public:
    Bands(QSize size, const Banding& banding, bool bottomFirst)
        : size_(size), rows_(rowsFor(banding, size)), bottomFirst_(bottomFirst)
    {
    }

    QSize size() const { return size_; }

    std::size_t count() const
    {
        return size_.height() <= 0 ? 0 : static_cast<std::size_t>((size_.height() - 1) / rows_ + 1);
    }

    QRect band(std::size_t index) const
    {
        const std::int64_t fromTop = std::int64_t{rows_} * static_cast<std::int64_t>(index);
        const std::int64_t top = bottomFirst_ ? size_.height() - fromTop - rows_ : fromTop;
        const std::int64_t bottom = std::min<std::int64_t>(top + rows_, size_.height());
        const auto first = static_cast<int>(std::max<std::int64_t>(top, 0));
        return {0, first, size_.width(), static_cast<int>(bottom) - first};
    }

private:
    QSize size_;
    std::int32_t rows_;
    bool bottomFirst_;
};

// Laid out by the painter that then paints in the caller's thread, whose glyphs are then ready.
ViewLayout layOutView(const RenderJob& job, AreaPainter& painter, const LaidOutCheck& check)
{
    prepareSystemColors();
    ViewLayout view = painter.layOut(job);
    if (check)
        check(view);
    return view;
}

using BandWork = InOrderWork<AreaPainter, QImage>;

BandWork paintBands(const ViewLayout& view, const Bands& bands, std::size_t jobs, AreaPainter& painter)
{
    return BandWork(bands.count(), jobs, painter, [&view, &bands](AreaPainter& painter, std::size_t index) {
        return painter.paint(view, bands.band(index));
    });
}

class ViewBitmap final : public BitmapBands {
public:
    ViewBitmap(const ViewLayout& view, const Banding& banding, AreaPainter& painter)
        : bands_(view.size, banding, true), work_(paintBands(view, bands_, banding.jobs, painter))
    {
    }

    std::int32_t bitmapWidth() const override { return bands_.size().width(); }
    std::int32_t bitmapHeight() const override { return bands_.size().height(); }

    Band bandAbove(std::int32_t) override
    {
        const QRect area = bands_.band(taken_++);
        // Given up before the next band is painted, whose surface may then paint over its memory.
        band_ = QImage();
        band_ = work_.next();
        return {dibViewOf(band_), area.top()};
    }

private:
    Bands bands_;
    BandWork work_;
    std::size_t taken_ = 0;
    QImage band_;
};

} // namespace

QImage paintViewInBands(const RenderJob& job, const Banding& banding, const LaidOutCheck& check)
{
    AreaPainter painter;
    const ViewLayout view = layOutView(job, painter, check);
    QImage whole;
    try {
        whole = newRgb32Image(view.size);
    } catch (const std::bad_alloc&) {
        throw ImageSizeError({view.size.width(), view.size.height()}, ImageSizeError::Kind::NoMemory);
    }
    const Bands bands(view.size, banding, false);
    BandWork work = paintBands(view, bands, banding.jobs, painter);
    for (std::size_t index = 0; index < bands.count(); ++index) {
        const QRect area = bands.band(index);
        const QImage band = work.next();
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(whole.scanLine(area.top() + y), band.constScanLine(y),
                        static_cast<std::size_t>(area.width()) * 4);
    }
    return whole;
}

void writeViewBitmap(const RenderJob& job, const Banding& banding, const std::string& path,
                     SpecialTarget special, const LaidOutCheck& check)
{
    AreaPainter painter;
    const ViewLayout view = layOutView(job, painter, check);
    ViewBitmap bitmap(view, banding, painter);
    writeBitmapFile(bitmap, path, special);
}

} // namespace dovrik
