#include "ImageView.h"

#include "PreviewPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <exception>

namespace dovrik {

namespace {

// Device pixels painted beyond the visible part on every side.
constexpr int PaintedMargin = 128;

} // namespace

ImageView::ImageView(PreviewPicture& view, QWidget* parent) : QWidget(parent), view_(view)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::pictureChanged()
{
    // The control measures the image in device-independent pixels, rounded up so that the scroll
    // box reaches the last column and row at a ratio such as 1.5.
    const QSizeF size = QSizeF(view_.size()) / devicePixelRatioF();
    resize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
    update();
}

QRect ImageView::devicePixels(const QRect& rect) const
{
    // Qt rounds the exposed area to device pixels its own way, so one more on each side leaves none
    // of it out.
    const qreal ratio = devicePixelRatioF();
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void ImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // Device pixels from a whole device pixel on: at a ratio such as 1.5 the control can begin
    // half-way into one, and the image and the background beyond it must meet without a gap.
    painter.scale(1 / ratio, 1 / ratio);
    const QPointF origin = painter.deviceTransform().map(QPointF());
    painter.translate(QPointF(std::round(origin.x()), std::round(origin.y())) - origin);
    // Only the exposed part: a scrolled view of a tall image repaints what is visible.
    const QRect area = devicePixels(event->rect());
    QRect shown = area & QRect(QPoint(), view_.size());
    // An empty source rectangle would draw the whole image.
    if (!shown.isEmpty()) {
        const QRect wanted = devicePixels(visibleRegion().boundingRect())
                                 .adjusted(-PaintedMargin, -PaintedMargin, PaintedMargin, PaintedMargin);
        try {
            const PreviewPicture::Part part = view_.part(shown, wanted);
            painter.drawImage(shown.topLeft(), part.image, shown.translated(-part.origin));
        } catch (const std::exception&) {
            // Without the memory for even the visible part, the control shows its background; the
            // next change or scroll asks again.
            shown = QRect();
        }
    }
    // Rounding the control up leaves less than a device-independent pixel beyond the image.
    for (const QRect& beyond : QRegion(area).subtracted(shown))
        painter.fillRect(beyond, palette().brush(backgroundRole()));
}

} // namespace dovrik
