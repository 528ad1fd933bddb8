// Pictures of text have few colours: the page, the ink, the stripes and the antialiasing levels
// between them. Held as indices into a table of those colours, they encode smaller and faster.
#pragma once

#include <QImage>

#include <functional>
#include <optional>

namespace dovrik {

// An 8-bit image of picture's size and density with table's colours, each pixel the index that
// indexFor gives its colour (opaque, as QRgb with alpha 255), asked once for each run of one colour:
// runs are the rule in a picture of text (the page, the stripes, the ink). Nothing when indexFor
// gives nothing for a colour. Throws std::bad_alloc when memory runs out.
std::optional<QImage> indexedPixels(const QImage& picture, const QList<QRgb>& table,
                                    const std::function<std::optional<uchar>(QRgb)>& indexFor);

// The picture as an 8-bit indexed image with a table of exactly its colours, in the order they first
// appear (row by row), and with its density, when it has at most 256; nothing when it has more.
// Alpha is not kept: the picture is taken as opaque.
std::optional<QImage> exactlyIndexed(const QImage& picture);

} // namespace dovrik
