#include "AppIcon.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace dovrik {

namespace {

// A face of the desktop's own choice would give the installed icon files a different letter on
// every machine that builds them; DejaVu Sans is installed with the program.
QFont letterFont(int size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    return font;
}

// The letter's outline centred in the square as text is centred in a box: its advance across, its
// ascent and descent down.
QPainterPath centredLetter(int size)
{
    const QString letter = QStringLiteral("D");
    const QFont font = letterFont(size);
    const QFontMetricsF metrics(font);
    const QPointF baseline((size - metrics.horizontalAdvance(letter)) / 2,
                           (size - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent());
    QPainterPath path;
    path.addText(baseline, font, letter);
    return path;
}

} // namespace

void paintAppIcon(QPainter& painter, int size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF4, 0xF1, 0xE8));
    painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.18, size * 0.18);

    const QPainterPath letter = centredLetter(size);
    const qreal offset = size / 16.0;
    painter.setBrush(QColor(0xD0, 0x30, 0x30, 200));
    painter.drawPath(letter.translated(-offset, 0));
    painter.setBrush(QColor(0x20, 0x90, 0xC0, 200));
    painter.drawPath(letter.translated(offset, 0));
    painter.restore();
}

QImage appIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintAppIcon(painter, size);
    return image;
}

QIcon dovrikIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    return icon;
}

} // namespace dovrik
