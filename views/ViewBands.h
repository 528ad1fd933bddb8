// A render's view painted a band of rows at a time on several threads, each band through the area
// painter, so that the pixels are those of the whole view whatever the bands and however many
// threads: the images saved, exported, written by dovrik-render and put on the clipboard.
#pragma once

#include "AreaPainter.h"
#include "InOrderWork.h"
#include "RenderJob.h"

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace dovrik {

struct Banding {
    // Threads in all, the caller's among them.
    std::size_t jobs = 1;
    // Rows in each band but the last one painted; 0: as many as make about 4 MB of pixels.
    std::int32_t rows = 0;
};

// The most the bands of an image of size hold at once while it is painted: one on each thread, as
// many again done and waiting for their turn, and the one being taken.
std::size_t bandMemory(QSize size, const Banding& banding);

// Called with the view once it is laid out, its size known, before any of it is painted or any
// memory taken for its pixels; what it throws comes out of the call that was to paint.
using LaidOutCheck = std::function<void(const ViewPlan&)>;

// Lays the job out with painter, which then paints in the caller's thread and whose glyphs are then
// ready, and makes check. Throws what AreaPainter::layOut throws and what check throws.
ViewPlan planView(const RenderJob& job, AreaPainter& painter, const LaidOutCheck& check = {});

// Where the bands of an image of size lie, taken one by one from the top or, as a bitmap file holds
// its rows, from the bottom. Their rows depend on the image's width and banding.rows alone, never on
// the threads: what is made of each band is the same for any number of jobs. The band of rows that is
// not full is the last one taken.
class BandLayout {
public:
    enum class Order { TopFirst, BottomFirst };

    BandLayout(QSize size, const Banding& banding, Order order);

    QSize size() const { return size_; }
    std::size_t count() const;
    // Where the band taken index-th lies on the image.
    QRect band(std::size_t index) const;

private:
    QSize size_;
    std::int32_t rows_;
    Order order_;
};

// The bands of a planned view, painted on banding.jobs threads and taken one by one in the layout's
// order. view and painter outlive the sequence.
class ViewBandSequence {
public:
    ViewBandSequence(const ViewPlan& view, const Banding& banding, AreaPainter& painter,
                     BandLayout::Order order);

    const BandLayout& layout() const { return layout_; }
    // The next band's pixels, called once for each band; throws what painting throws.
    QImage next() { return work_.next(); }

private:
    BandLayout layout_;
    InOrderWork<AreaPainter, QImage> work_;
};

// The whole view of the job, put together from bands. Throws what AreaPainter::layOut and check
// throw, and ImageSizeError when the memory for the image is not there.
QImage paintViewInBands(const RenderJob& job, const Banding& banding, const LaidOutCheck& check = {});

} // namespace dovrik
