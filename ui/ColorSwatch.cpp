/*
 * Shows a stored colour inside a sunken frame and reports a left click through a signal. setColor
 * stores the value and schedules a repaint; paintEvent fills first, then lets QFrame draw its
 * border.
 */
#include "ColorSwatch.h"

#include "SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

namespace dovrik {

ColorSwatch::ColorSwatch(Color color, QWidget* parent) : QFrame(parent), color_(color)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
}

void ColorSwatch::setColor(Color color)
{
    color_ = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent* event)
{
    QPainter(this).fillRect(contentsRect(), resolveColor(color_));
    QFrame::paintEvent(event);
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event)
{
    // A press dragged off the swatch before release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QFrame::mouseReleaseEvent(event);
}

} // namespace dovrik
