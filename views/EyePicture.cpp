/*
 * Cuts one eye's columns out of the pair and copies them into an image of the requested size. The
 * area is shifted by the eye's offset, only columns that lie on the pair are fetched, and EyeRow
 * supplies white for the rest.
 */
#include "EyePicture.h"

#include "PixelBlock.h"

#include <algorithm>

namespace dovrik {

QRect pairColumns(QSize pair, std::int64_t left, std::int64_t width, const QRect& rows)
{
    const std::int64_t from = std::clamp<std::int64_t>(left, 0, pair.width());
    const std::int64_t to = std::clamp<std::int64_t>(left + width, from, pair.width());
    return QRect(static_cast<int>(from), rows.y(), static_cast<int>(to - from), rows.height()) &
           QRect(QPoint(), pair);
}

EyeRow::EyeRow(const PairPiece& piece, const QRect& onPair, int y) : columns_(onPair)
{
    // Moving the pointer back by the piece's origin lets operator[] take the pair's own columns.
    // An empty piece has no scan line, so row_ stays null.
    if (!onPair.isEmpty())
        row_ =
            reinterpret_cast<const QRgb*>(piece.image.constScanLine(y - piece.origin.y())) - piece.origin.x();
}

QImage eyePicture(PairSource& pair, int eye, const QRect& area)
{
    const std::int64_t offset = pair.geometry().eyeLeft(eye);
    const QRect onPair = pairColumns(qSize(pair.geometry().pair), area.x() + offset, area.width(), area);
    const PairPiece piece = onPair.isEmpty() ? PairPiece{} : pair.piece(onPair);
    QImage picture = newRgb32Image(area.size());
    for (int y = 0; y < area.height(); ++y) {
        const EyeRow row(piece, onPair, area.y() + y);
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            target[x] = row[std::int64_t{area.x()} + x + offset];
    }
    return picture;
}

} // namespace dovrik
