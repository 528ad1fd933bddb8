#include "ImageView.h"

#include "PreviewPicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <exception>

namespace dovrik {

namespace {

// Pixels painted beyond the visible part on every side: device pixels at a zoom of 1 or more, image
// pixels below, where as many device pixels would stand for many more of the image.
constexpr int PaintedMargin = 128;

constexpr double MostImagePixelsShown = 20e6;

} // namespace

ImageView::ImageView(PreviewPicture& view, QWidget* parent) : QWidget(parent), view_(view)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageView::pictureChanged()
{
    // The control measures the image in device-independent pixels, rounded up so that the scroll
    // box reaches the last column and row at a ratio such as 1.5; a zoom that fits a side exactly
    // must not come out a pixel over by the rounding of its division.
    const QSizeF size = QSizeF(view_.size()) * zoom_ / devicePixelRatioF();
    const auto roundedUp = [](qreal length) { return static_cast<int>(std::ceil(length - 1e-6)); };
    resize(roundedUp(size.width()), roundedUp(size.height()));
    update();
}

double ImageView::smallestZoom(QSizeF room, QSize image)
{
    const double width = image.width();
    const double height = image.height();
    if (width * height <= MostImagePixelsShown)
        return 0;
    // The room shows room / zoom of the image each way, as far as the image reaches.
    double zoom = std::sqrt(room.width() * room.height() / MostImagePixelsShown);
    if (room.width() / zoom > width)
        zoom = width * room.height() / MostImagePixelsShown;
    else if (room.height() / zoom > height)
        zoom = height * room.width() / MostImagePixelsShown;
    return std::min(1.0, zoom);
}

void ImageView::setZoom(double zoom)
{
    zoom_ = zoom;
    pictureChanged();
}

QPointF ImageView::controlPoint(QPointF imagePoint) const
{
    return imagePoint * zoom_ / devicePixelRatioF();
}

QPointF ImageView::imagePoint(QPointF controlPoint) const
{
    return controlPoint * devicePixelRatioF() / zoom_;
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

QRect ImageView::imagePixels(const QRect& area) const
{
    return QRectF(QPointF(area.topLeft()) / zoom_, QSizeF(area.size()) / zoom_).toAlignedRect();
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
    const QRect imageArea(QPoint(), view_.size());
    const QRect shown = imagePixels(area) & imageArea;
    // The device pixels the image covers; at a zoom of 1 the image's own.
    QRect covered = QRectF(QPointF(), QSizeF(view_.size()) * zoom_).toRect() & area;
    // An empty source rectangle would draw the whole image.
    if (!shown.isEmpty()) {
        const int margin = static_cast<int>(std::ceil(PaintedMargin / std::max(zoom_, 1.0)));
        const QRect wanted = imagePixels(devicePixels(visibleRegion().boundingRect()))
                                 .adjusted(-margin, -margin, margin, margin);
        try {
            const PreviewPicture::Part part = view_.part(shown, wanted);
            if (part.image.hasAlphaChannel()) {
                // A transparent page over the squares image editors show it on, in screen pixels
                // whatever the zoom.
                static const QBrush squares = [] {
                    constexpr int Square = 8;
                    QImage tile(2 * Square, 2 * Square, QImage::Format_RGB32);
                    tile.fill(QColor(255, 255, 255));
                    QPainter grey(&tile);
                    grey.fillRect(Square, 0, Square, Square, QColor(204, 204, 204));
                    grey.fillRect(0, Square, Square, Square, QColor(204, 204, 204));
                    return QBrush(tile);
                }();
                painter.fillRect(covered, squares);
            }
            painter.save();
            painter.scale(zoom_, zoom_);
            // Whole factors repeat each pixel; the others are drawn smoothly, where a repeated pixel
            // would make the strokes of one width look uneven.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ != std::floor(zoom_));
            painter.drawImage(shown.topLeft(), part.image, shown.translated(-part.origin));
            painter.restore();
        } catch (const std::exception&) {
            // Without the memory for even the visible part, the control shows its background; the
            // next change or scroll asks again.
            covered = QRect();
        }
    }
    // Rounding the control up leaves less than a device-independent pixel beyond the image.
    for (const QRect& beyond : QRegion(area).subtracted(covered))
        painter.fillRect(beyond, palette().brush(backgroundRole()));
}

} // namespace dovrik
