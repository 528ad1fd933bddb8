#include "AnaglyphView.h"

#include "EyePicture.h"
#include "PixelBlock.h"

namespace dovrik {

namespace {

// ITU-R BT.601 luma, rounded to the nearest level.
int luminance(QRgb pixel)
{
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
}

} // namespace

PixelSize AnaglyphView::size(const PairGeometry& geometry, const RenderSettings&) const
{
    return geometry.singlePanel;
}

void AnaglyphView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    const AnaglyphColors colors = pair.settings().anaglyph;
    // The channels the left eye's luminance fills; the right eye's fills the others.
    const bool redIsLeft = colors != AnaglyphColors::GreenMagenta;
    const bool greenIsLeft = colors != AnaglyphColors::RedCyan;
    const QSize pairSize = qSize(pair.geometry().pair);
    const std::int64_t leftOffset = pair.geometry().eyeLeft(0);
    const std::int64_t rightOffset = pair.geometry().eyeLeft(1);
    const QRect leftOnPair = pairColumns(pairSize, area.x() + leftOffset, area.width(), area);
    const QRect rightOnPair = pairColumns(pairSize, area.x() + rightOffset, area.width(), area);
    const PairPiece left = leftOnPair.isEmpty() ? PairPiece{} : pair.piece(leftOnPair);
    const PairPiece right = rightOnPair.isEmpty() ? PairPiece{} : pair.piece(rightOnPair);
    QImage merged = newRgb32Image(area.size());
    for (int y = 0; y < area.height(); ++y) {
        const EyeRow leftRow(left, leftOnPair, area.y() + y);
        const EyeRow rightRow(right, rightOnPair, area.y() + y);
        auto* row = reinterpret_cast<QRgb*>(merged.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const std::int64_t column = std::int64_t{area.x()} + x;
            const int leftLevel = luminance(leftRow[column + leftOffset]);
            const int rightLevel = luminance(rightRow[column + rightOffset]);
            row[x] =
                qRgb(redIsLeft ? leftLevel : rightLevel, greenIsLeft ? leftLevel : rightLevel, rightLevel);
        }
    }
    target.adoptImage(std::move(merged));
}

} // namespace dovrik
