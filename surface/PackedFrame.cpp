/*
 * Places each eye's picture in its own frame of the format's size, optionally averages the frame
 * to half its width or height, then copies both frames into one image. Both eyes pass through the
 * same steps, so the two halves come out the same size and cover the result completely. Rows are
 * read and written directly as QRgb, which relies on each image here being Format_RGB32.
 */
#include "PackedFrame.h"

#include "EyeFrame.h"

#include <QPainter>

#include <new>

namespace dovrik {

namespace {

// The pixels start unset, so a caller has to write each one. QImage reports failure only by being
// null, which a width or height of 0 also causes, so that throws too.
QImage newImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    return image;
}

// Rounds a half up: 10 and 13 give 12, and 255 with 255 stays 255.
int average(int a, int b)
{
    return (a + b + 1) / 2;
}

QRgb averagePixel(QRgb a, QRgb b)
{
    return qRgb(average(qRed(a), qRed(b)), average(qGreen(a), qGreen(b)), average(qBlue(a), qBlue(b)));
}

// Each pair of columns averaged into one.
QImage halvedColumns(const QImage& frame)
{
    // Integer division keeps 2 * x + 1 inside the row: a width of 5 gives 2 columns, read from
    // columns 0 to 3.
    QImage half = newImage(frame.width() / 2, frame.height());
    for (int y = 0; y < frame.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x)
            target[x] = averagePixel(source[2 * x], source[2 * x + 1]);
    }
    return half;
}

// Each pair of rows averaged into one.
QImage halvedRows(const QImage& frame)
{
    QImage half = newImage(frame.width(), frame.height() / 2);
    for (int y = 0; y < half.height(); ++y) {
        const auto* first = reinterpret_cast<const QRgb*>(frame.constScanLine(2 * y));
        const auto* second = reinterpret_cast<const QRgb*>(frame.constScanLine(2 * y + 1));
        auto* target = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x)
            target[x] = averagePixel(first[x], second[x]);
    }
    return half;
}

} // namespace

QImage eyeInFrame(const QImage& eye, int frameWidth, int frameHeight, QColor background)
{
    const QImage source = eye.convertToFormat(QImage::Format_RGB32);
    const EyePlacement placement = placeEye({source.width(), source.height()}, {frameWidth, frameHeight});
    QImage frame = newImage(frameWidth, frameHeight);
    frame.fill(background);
    const auto factor = static_cast<int>(placement.factor);
    // Walks the enlarged rows: with a factor of 3, target rows 0 to 2 repeat source row 0.
    for (int y = 0; y < source.height() * factor; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y / factor));
        // The left offset is added after the cast, so it counts pixels, not bytes.
        auto* target =
            reinterpret_cast<QRgb*>(frame.scanLine(static_cast<int>(placement.top) + y)) + placement.left;
        for (int x = 0; x < source.width() * factor; ++x)
            target[x] = row[x / factor];
    }
    return frame;
}

QImage packedFrame(const QImage& leftEye, const QImage& rightEye, const FrameFormat& format,
                   QColor background)
{
    QImage left = eyeInFrame(leftEye, format.width, format.height, background);
    QImage right = eyeInFrame(rightEye, format.width, format.height, background);
    const bool sideBySide =
        format.packing == FramePacking::SideBySide || format.packing == FramePacking::SideBySideHalf;
    if (format.packing == FramePacking::SideBySideHalf) {
        left = halvedColumns(left);
        right = halvedColumns(right);
    } else if (format.packing == FramePacking::OverUnderHalf) {
        left = halvedRows(left);
        right = halvedRows(right);
    }
    QImage packed = sideBySide ? newImage(left.width() + right.width(), left.height())
                               : newImage(left.width(), left.height() + right.height());
    QPainter painter(&packed);
    // Source mode replaces the unset pixels underneath instead of blending with them.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, left);
    painter.drawImage(sideBySide ? left.width() : 0, sideBySide ? 0 : left.height(), right);
    return packed;
}

} // namespace dovrik
