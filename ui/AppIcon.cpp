#include "AppIcon.h"

#include <QPainter>
#include <QPixmap>

namespace dovrik {

namespace {

QPixmap iconAt(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF4, 0xF1, 0xE8));
    painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);

    QFont font;
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    painter.setFont(font);
    const QRectF box(0, 0, size, size);
    const qreal offset = size / 16.0;
    painter.setPen(QColor(0xD0, 0x30, 0x30, 200));
    painter.drawText(box.translated(-offset, 0), Qt::AlignCenter, QStringLiteral("D"));
    painter.setPen(QColor(0x20, 0x90, 0xC0, 200));
    painter.drawText(box.translated(offset, 0), Qt::AlignCenter, QStringLiteral("D"));
    return pixmap;
}

} // namespace

QIcon dovrikIcon()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(iconAt(size));
    return icon;
}

} // namespace dovrik
