#include "ImageView.h"

#include "QtDrawingSurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cmath>

namespace dovrik {

ImageView::ImageView(const QtDrawingSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::pictureChanged()
{
    // The control measures the image in device-independent pixels, rounded up so that the scroll
    // box reaches the last column and row at a ratio such as 1.5.
    const QSizeF size = QSizeF(surface_.image().size()) / devicePixelRatioF();
    resize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
    update();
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
    // Only the exposed part: a scrolled view of a tall image repaints what is visible. Qt rounds the
    // exposed area to device pixels its own way, so one more on each side leaves none of it out.
    const QRect exposed = event->rect();
    const QRect area = QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1);
    const QImage& image = surface_.image();
    const QRect shown = area & image.rect();
    // An empty source rectangle would draw the whole image.
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), image, shown);
    // Rounding the control up leaves less than a device-independent pixel beyond the image.
    for (const QRect& beyond : QRegion(area).subtracted(shown))
        painter.fillRect(beyond, palette().brush(backgroundRole()));
}

} // namespace dovrik
