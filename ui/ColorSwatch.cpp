#include "ui/ColorSwatch.h"

#include "surface/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

TColorSwatch::TColorSwatch(TColor color, QWidget* parent) : QFrame(parent), color_(color)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
}

void TColorSwatch::SetColor(TColor color)
{
    color_ = color;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(contentsRect(), ResolveColor(color_));
    QFrame::paintEvent(event);
}

void TColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}
