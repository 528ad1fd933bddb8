/*
 * Composes a requested area of the packed frames, one eye after the other on the same target
 * image. Each pass of paintEye maps its part of the area to full-size frame coordinates, works out
 * which eye pixels show there and fetches them in one picture. It then finds the source of its
 * output pixels through index tables for columns and rows, in which -1 stands for the background.
 */
#include "PackedFrame.h"

#include "EyeFrame.h"
#include "PixelBlock.h"

#include <array>
#include <vector>

namespace dovrik {

namespace {

int average(int a, int b)
{
    // Rounds a half up: 10 and 13 give 12.
    return (a + b + 1) / 2;
}

QRgb averagePixel(QRgb a, QRgb b)
{
    return qRgb(average(qRed(a), qRed(b)), average(qGreen(a), qGreen(b)), average(qBlue(a), qBlue(b)));
}

// For each of count frame columns (rows) from first on, the eye's column (row) it shows counted
// from the picture's first, or -1 where the frame shows the background.
std::vector<int> eyeIndices(int first, int count, int placedAt, int factor, int eyeLength, int pictureFirst)
{
    std::vector<int> indices(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const int offset = first + i - placedAt;
        // A negative offset must be caught before the division, which truncates towards zero: with
        // factor 3, offset -1 would give 0 and show the eye's first pixel in the background.
        // Offset 7 gives eye column 2, stored as 1 when the picture starts at column 1.
        if (offset >= 0 && offset < factor * eyeLength)
            indices[static_cast<std::size_t>(i)] = offset / factor - pictureFirst;
    }
    return indices;
}

// The eye's pixels that the frame's pixels from onFrame's first on show.
QRect shownOfEye(const QRect& onFrame, const EyePlacement& placement, QSize eye)
{
    const auto factor = static_cast<int>(placement.factor);
    const QRect placed(static_cast<int>(placement.left), static_cast<int>(placement.top),
                       factor * eye.width(), factor * eye.height());
    const QRect shown = onFrame & placed;
    if (shown.isEmpty())
        return {};
    // QRect's right and bottom are inclusive, so dividing both corners keeps a block that is only
    // partly shown. With factor 3 and the eye placed at 10, frame columns 14 to 20 need eye
    // columns 1 to 3.
    return QRect(QPoint((shown.left() - placed.left()) / factor, (shown.top() - placed.top()) / factor),
                 QPoint((shown.right() - placed.left()) / factor, (shown.bottom() - placed.top()) / factor));
}

// Fills the part of target (whose first pixel is area's) that lies on one eye's frame.
void paintEye(const PackedEyeFrame& frame, const EyePlacement& placement, QSize eye, QRgb background,
              const QRect& area, const EyePicture& pictureOf, QImage& target)
{
    const QRect packed(static_cast<int>(frame.left), static_cast<int>(frame.top), static_cast<int>(frame.width),
                       static_cast<int>(frame.height));
    const QRect part = area & packed;
    if (part.isEmpty())
        return;
    // A half packing has two frame columns or rows for each packed pixel: packed columns 5 to 7
    // then cover frame columns 10 to 15.
    const QRect onFrame((part.x() - packed.x()) * frame.columnsPerPixel, (part.y() - packed.y()) * frame.rowsPerPixel,
                        part.width() * frame.columnsPerPixel, part.height() * frame.rowsPerPixel);
    const QRect shown = shownOfEye(onFrame, placement, eye);
    // With only background in this part the picture stays null and the eye is not asked for; a
    // null row or an index of -1 then gives the background.
    const QImage picture = shown.isEmpty() ? QImage() : pictureOf(shown);
    const auto factor = static_cast<int>(placement.factor);
    const std::vector<int> columns = eyeIndices(onFrame.x(), onFrame.width(), static_cast<int>(placement.left),
                                                factor, eye.width(), shown.x());
    const std::vector<int> rows = eyeIndices(onFrame.y(), onFrame.height(), static_cast<int>(placement.top),
                                             factor, eye.height(), shown.y());
    const auto rowOf = [&](int frameRow) {
        const int index = rows[static_cast<std::size_t>(frameRow)];
        return index < 0 ? nullptr : reinterpret_cast<const QRgb*>(picture.constScanLine(index));
    };
    const auto pixel = [&](const QRgb* row, int frameColumn) {
        const int index = columns[static_cast<std::size_t>(frameColumn)];
        return row == nullptr || index < 0 ? background : row[index];
    };
    for (int y = 0; y < part.height(); ++y) {
        const QRgb* first = rowOf(y * frame.rowsPerPixel);
        const QRgb* second = frame.rowsPerPixel == 2 ? rowOf(2 * y + 1) : nullptr;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(part.y() - area.y() + y)) + (part.x() - area.x());
        const int packedRow = part.y() + y;
        for (int x = 0; x < part.width(); ++x) {
            // Both passes write to one image, so a pixel that this frame does not show must keep
            // what the other pass puts there.
            if (!frame.shows(part.x() + x, packedRow))
                continue;
            if (frame.columnsPerPixel == 2)
                out[x] = averagePixel(pixel(first, 2 * x), pixel(first, 2 * x + 1));
            else if (frame.rowsPerPixel == 2)
                out[x] = averagePixel(pixel(first, x), pixel(second, x));
            else
                out[x] = pixel(first, x);
        }
    }
}

} // namespace

QImage packedFrameArea(const FrameFormat& format, QSize eye, QColor background, const QRect& area,
                       const EyePicture& leftEye, const EyePicture& rightEye)
{
    const EyePlacement placement =
        placeEye({eye.width(), eye.height()}, {format.size.width, format.size.height});
    QImage target = newRgb32Image(area.size());
    // The eyes' frames cover the packed frames; only an area reaching beyond them has pixels that
    // neither eye paints.
    const PixelSize packed = packedSize(format);
    if (!QRect(0, 0, static_cast<int>(packed.width), static_cast<int>(packed.height)).contains(area))
        target.fill(background);
    const std::array<const EyePicture*, 2> pictures{&leftEye, &rightEye};
    for (int side = 0; side < 2; ++side)
        paintEye(packedEyeFrame(format, side), placement, eye, background.rgb(), area, *pictures[static_cast<std::size_t>(side)],
                 target);
    return target;
}

} // namespace dovrik
