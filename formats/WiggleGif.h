// An animated GIF that shows the left and the right eye's pictures in turn, for viewers who cannot
// fuse a pair: the jump between them makes the raised text stand out.
#pragma once

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <span>

namespace dovrik {

// The GIF (89a) bytes of eyes, the over-under view (the left eye's picture above the right eye's, an
// even height): two frames of one eye's size, left eye first, each shown for delayMs rounded to the
// hundredths of a second a GIF counts in, looping forever. Both frames share one palette: exact
// where the two pictures have at most 256 colours between them (a text of one colour on one
// background always has), else reducedIndexed's 256, in which the colours of kept stay exact. A
// picture with alpha (a transparent page) has one transparent entry, for its pixels less than half
// covered.
// Throws FormatSizeError for pictures wider or taller than a GIF can say (65,535 pixels), and
// std::bad_alloc when memory runs out.
QByteArray wiggleGif(const QImage& eyes, std::int32_t delayMs, std::span<const QRgb> kept);

} // namespace dovrik
