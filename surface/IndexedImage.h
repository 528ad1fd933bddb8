// Pictures of text have few colours: the page, the ink, the stripes and the antialiasing levels
// between them. Held as indices into a table of those colours, they encode smaller and faster.
#pragma once

#include <QImage>

#include <optional>

namespace dovrik {

// The picture as an 8-bit indexed image with a table of exactly its colours, in the order they first
// appear (row by row), and with its density, when it has at most 256; nothing when it has more.
// Alpha is not kept: the picture is taken as opaque.
std::optional<QImage> exactlyIndexed(const QImage& picture);

} // namespace dovrik
