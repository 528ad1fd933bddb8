/*
 * Paints a view band by band as the bitmap writer asks for rows, bottom band first.
 * BmpFormat::write plans the view, then wraps it in a ViewBitmap, whose bandAbove paints the next
 * band at each call. The returned DibView only points into the band's pixels, so band_ keeps them
 * alive until the next call.
 */
#include "BmpFormat.h"

#include "BitmapWriter.h"

namespace dovrik {

namespace {

class ViewBitmap final : public BitmapBands {
public:
    ViewBitmap(const ViewPlan& view, const Banding& banding, AreaPainter& painter)
        : bands_(view, banding, painter, BandLayout::Order::BottomFirst)
    {
    }

    std::int32_t bitmapWidth() const override { return bands_.layout().size().width(); }
    std::int32_t bitmapHeight() const override { return bands_.layout().size().height(); }

    Band bandAbove(std::int32_t) override
    {
        // The caller's bottom is ignored: taken_ and bands_ each advance one step a call, which
        // keeps this area matched to the band painted below.
        const QRect area = bands_.layout().band(taken_++);
        // Given up before the next band is painted, whose surface may then paint over its memory.
        band_ = QImage();
        band_ = bands_.next();
        return {dibViewOf(band_), area.top()};
    }

private:
    ViewBandSequence bands_;
    std::size_t taken_ = 0;
    QImage band_;
};

} // namespace

DibView dibViewOf(const QImage& image)
{
    DibView view;
    view.width = image.width();
    view.height = image.height();
    view.bitCount = 32;
    view.pixels = image.constBits();
    view.rowBytes = image.bytesPerLine();
    return view;
}

void BmpFormat::write(const ImageWrite& write) const
{
    AreaPainter painter;
    const ViewPlan view = planView(write.job, painter, write.checks);
    ViewBitmap bitmap(view, write.banding, painter);
    writeBitmapFile(bitmap, write.path, write.special);
}

std::size_t BmpFormat::memory(const ViewPlan& view, const Banding& banding) const
{
    return bandMemory(view.size, banding);
}

} // namespace dovrik
