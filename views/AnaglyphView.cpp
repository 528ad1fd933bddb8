/*
 * Merges the two eyes' pictures into one panel, pixel by pixel. The paint method fetches from the
 * pair the columns that each eye contributes to the area, walks both rows in step and lets merged
 * combine the two pixels by the settings' method and glasses. The finished image is then handed to
 * the target whole.
 */
#include "AnaglyphView.h"

#include "AnaglyphMatrices.h"
#include "EyePicture.h"
#include "PixelBlock.h"

namespace dovrik {

namespace {

// ITU-R BT.601 luma, rounded to the nearest level.
int luminance(QRgb pixel)
{
    // The weights add up to 1000 and the 500 rounds: pure red gives (76245 + 500) / 1000 = 76, and
    // white stays 255.
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
}

// Which channels the left eye's filter passes; the right eye's passes the others.
struct LeftChannels {
    bool red;
    bool green;
};

// Blue has no flag because the right eye supplies it for all three kinds of glasses. Red-cyan
// gives {true, false}, green-magenta {false, true} and amber-blue {true, true}.
LeftChannels leftChannelsOf(AnaglyphColors colors)
{
    return {colors != AnaglyphColors::GreenMagenta, colors != AnaglyphColors::RedCyan};
}

QRgb dubois(const AnaglyphMatrices& matrices, QRgb left, QRgb right)
{
    const std::array<double, 3> l{linearLevel(static_cast<std::uint8_t>(qRed(left))),
                                  linearLevel(static_cast<std::uint8_t>(qGreen(left))),
                                  linearLevel(static_cast<std::uint8_t>(qBlue(left)))};
    const std::array<double, 3> r{linearLevel(static_cast<std::uint8_t>(qRed(right))),
                                  linearLevel(static_cast<std::uint8_t>(qGreen(right))),
                                  linearLevel(static_cast<std::uint8_t>(qBlue(right)))};
    std::array<int, 3> out{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        const auto& fromLeft = matrices.left[channel];
        const auto& fromRight = matrices.right[channel];
        // Both eyes are summed before the one clamp in srgbLevel, so that a negative share from
        // one eye can offset an excess from the other: for red-cyan, white gives 1.050 - 0.050 in
        // red.
        out[channel] = srgbLevel(fromLeft[0] * l[0] + fromLeft[1] * l[1] + fromLeft[2] * l[2] +
                                 fromRight[0] * r[0] + fromRight[1] * r[1] + fromRight[2] * r[2]);
    }
    return qRgb(out[0], out[1], out[2]);
}

// The anaglyph's pixel of the eyes' pixels left and right.
QRgb merged(AnaglyphMethod method, AnaglyphColors colors, QRgb left, QRgb right)
{
    const LeftChannels fromLeft = leftChannelsOf(colors);
    switch (method) {
    // Both methods start from the left eye's luminance, so they share the code after the switch.
    case AnaglyphMethod::Grey:
    case AnaglyphMethod::HalfColour:
        break;
    case AnaglyphMethod::Colour:
        return qRgb(fromLeft.red ? qRed(left) : qRed(right), fromLeft.green ? qGreen(left) : qGreen(right),
                    qBlue(right));
    case AnaglyphMethod::Dubois:
        return dubois(duboisMatrices(colors), left, right);
    }
    const int leftLevel = luminance(left);
    if (method == AnaglyphMethod::HalfColour)
        return qRgb(fromLeft.red ? leftLevel : qRed(right), fromLeft.green ? leftLevel : qGreen(right),
                    qBlue(right));
    const int rightLevel = luminance(right);
    return qRgb(fromLeft.red ? leftLevel : rightLevel, fromLeft.green ? leftLevel : rightLevel, rightLevel);
}

} // namespace

PixelSize AnaglyphView::size(const PairGeometry& geometry, const RenderSettings&) const
{
    return geometry.singlePanel;
}

void AnaglyphView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    const AnaglyphColors colors = pair.settings().anaglyph;
    const AnaglyphMethod method = pair.settings().anaglyphMethod;
    const QSize pairSize = qSize(pair.geometry().pair);
    // Added to a column of the panel, these give the eye's column on the pair.
    const std::int64_t leftOffset = pair.geometry().eyeLeft(0);
    const std::int64_t rightOffset = pair.geometry().eyeLeft(1);
    const QRect leftOnPair = pairColumns(pairSize, area.x() + leftOffset, area.width(), area);
    const QRect rightOnPair = pairColumns(pairSize, area.x() + rightOffset, area.width(), area);
    // An eye with no columns in the area keeps an empty piece, and the pair is not asked to paint
    // for it.
    const PairPiece left = leftOnPair.isEmpty() ? PairPiece{} : pair.piece(leftOnPair);
    const PairPiece right = rightOnPair.isEmpty() ? PairPiece{} : pair.piece(rightOnPair);
    QImage image = newRgb32Image(area.size());
    for (int y = 0; y < area.height(); ++y) {
        const EyeRow leftRow(left, leftOnPair, area.y() + y);
        const EyeRow rightRow(right, rightOnPair, area.y() + y);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // A run of the same two pixels, the page's nearly everywhere, is merged once.
        QRgb lastLeft = 0;
        QRgb lastRight = 0;
        QRgb last = 0;
        // Without this flag a row starting with two zero pixels would match the initial values
        // above and take the 0 in last, which no merge has produced.
        bool any = false;
        for (int x = 0; x < area.width(); ++x) {
            const std::int64_t column = std::int64_t{area.x()} + x;
            const QRgb l = leftRow[column + leftOffset];
            const QRgb r = rightRow[column + rightOffset];
            if (!any || l != lastLeft || r != lastRight) {
                last = merged(method, colors, l, r);
                lastLeft = l;
                lastRight = r;
                any = true;
            }
            row[x] = last;
        }
    }
    target.adoptImage(std::move(image));
}

} // namespace dovrik
