#include "ui/ImageView.h"

#include "surface/QtDrawingSurface.h"

#include <QPaintEvent>
#include <QPainter>

TImageView::TImageView(const QtDrawingSurface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageView::PictureChanged()
{
    const QImage& image = surface_.Image();
    resize(image.size());
    update();
}

void TImageView::paintEvent(QPaintEvent* event)
{
    // Only the exposed part: a scrolled view of a tall image repaints what is visible.
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), surface_.Image(), area);
}
