#include "ViewBands.h"

#include "ImageSizeLimit.h"
#include "PixelBlock.h"
#include "SystemColors.h"

#include <algorithm>
#include <cstring>
#include <new>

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

ViewPlan planView(const RenderJob& job, AreaPainter& painter, const LaidOutCheck& check)
{
    prepareSystemColors();
    ViewPlan view = painter.layOut(job);
    if (check)
        check(view);
    return view;
}

BandLayout::BandLayout(QSize size, const Banding& banding, Order order)
    : size_(size), rows_(rowsFor(banding, size)), order_(order)
{
}

std::size_t BandLayout::count() const
{
    return size_.height() <= 0 ? 0 : static_cast<std::size_t>((size_.height() - 1) / rows_ + 1);
}

QRect BandLayout::band(std::size_t index) const
{
    const std::int64_t fromTop = std::int64_t{rows_} * static_cast<std::int64_t>(index);
    const std::int64_t top = order_ == Order::BottomFirst ? size_.height() - fromTop - rows_ : fromTop;
    const std::int64_t bottom = std::min<std::int64_t>(top + rows_, size_.height());
    const auto first = static_cast<int>(std::max<std::int64_t>(top, 0));
    return {0, first, size_.width(), static_cast<int>(bottom) - first};
}

ViewBandSequence::ViewBandSequence(const ViewPlan& view, const Banding& banding, AreaPainter& painter,
                                   BandLayout::Order order)
    : layout_(view.size, banding, order), work_(layout_.count(), banding.jobs, painter,
                                                [&view, this](AreaPainter& bandPainter, std::size_t index) {
                                                    return bandPainter.paintApart(view, layout_.band(index));
                                                })
{
}

QImage paintViewInBands(const RenderJob& job, const Banding& banding, const LaidOutCheck& check)
{
    AreaPainter painter;
    const ViewPlan view = planView(job, painter, check);
    QImage whole;
    try {
        whole = newRgb32Image(view.size);
    } catch (const std::bad_alloc&) {
        throw ImageSizeError({view.size.width(), view.size.height()}, ImageSizeError::Kind::NoMemory);
    }
    ViewBandSequence bands(view, banding, painter, BandLayout::Order::TopFirst);
    for (std::size_t index = 0; index < bands.layout().count(); ++index) {
        const QRect area = bands.layout().band(index);
        const QImage band = bands.next();
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(whole.scanLine(area.top() + y), band.constScanLine(y),
                        static_cast<std::size_t>(area.width()) * 4);
    }
    // The bands of a transparent page are ARGB of the same bytes a pixel.
    if (view.onBlackAndWhite)
        whole.reinterpretAsFormat(QImage::Format_ARGB32);
    return whole;
}

} // namespace dovrik
