// One eye's picture taken from the pair: the eye's panel with a margin on either side (the
// geometry's singlePanel), from the columns PairGeometry::eyeLeft gives. The anaglyph, the eye
// views and the frames all take the eyes from here.
#pragma once

#include "View.h"

#include <QRect>
#include <QRgb>

#include <cstdint>

namespace dovrik {

// The columns [left, left + width) of the rows of area, cut to the pair.
QRect pairColumns(QSize pair, std::int64_t left, std::int64_t width, const QRect& rows);

// One eye's pixels on one row: its piece of the pair, and white off the pair, which only a negative
// gap wider than a panel can ask for.
class EyeRow {
public:
    EyeRow(const PairPiece& piece, const QRect& onPair, int y);
    QRgb operator[](std::int64_t x) const
    {
        return x >= columns_.left() && x <= columns_.right() ? row_[x] : qRgb(255, 255, 255);
    }

private:
    QRect columns_;
    const QRgb* row_ = nullptr;
};

// The eye's picture (0 left, 1 right) over area of it, which has the pair's rows. Throws
// std::bad_alloc when the memory for the pixels is not there.
QImage eyePicture(PairSource& pair, int eye, const QRect& area);

} // namespace dovrik
