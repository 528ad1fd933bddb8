// A picture of more than 256 colours brought down to a palette of 256 for the wiggle GIF. The colours
// a render is made of (the page, the ink, the stripes) cover nearly all of its pixels; they stay
// exact, and the antialiasing levels between them share the rest of the palette.
#pragma once

#include <QImage>

#include <span>

namespace dovrik {

// The picture as an 8-bit indexed image of at most 256 colours, with its density. Each colour of
// kept that the picture has is an entry of the table, first and in kept's order, and its pixels stay
// exactly that colour. The picture's other colours are cut into boxes by a median cut at full 8-bit
// precision, each box becoming the mean of its pixels, until the table is full or every box holds
// one colour; each pixel then takes the nearest entry of the whole table. Alpha is not kept. Throws
// std::bad_alloc when memory runs out.
QImage reducedIndexed(const QImage& picture, std::span<const QRgb> kept);

} // namespace dovrik
