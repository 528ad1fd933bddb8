// Windows bitmaps of a view, painted and written a band at a time, bottom band first as the file
// holds its rows, so that only a few bands are ever in memory.
#pragma once

#include "DibView.h"
#include "ImageFormat.h"

#include <QImage>

namespace dovrik {

class BmpFormat final : public ImageFormat {
public:
    void write(const ImageWrite& write) const override;
    // Only the bands in flight: the file takes the picture band by band.
    std::size_t memory(const ViewPlan& view, const Banding& banding) const override;
};

// The pixels of a 32-bit RGB image as the bitmap writer reads them, valid while the image is.
DibView dibViewOf(const QImage& image);

} // namespace dovrik
