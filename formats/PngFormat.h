// PNG files of a view, painted and compressed a band at a time on the jobs' threads, so that the
// picture is never whole in memory: with the palette of the render's colours where it has no more
// than a palette holds, else in red, green and blue; a transparent page with its alpha.
#pragma once

#include "ImageFormat.h"

#include <QImage>

namespace dovrik {

class PngFormat final : public ImageFormat {
public:
    // Each band is painted once, its colours added to the palette in the bands' order and its rows
    // compressed as a piece of the zlib stream of its own, so that the bytes are the same for any
    // number of jobs. The palette comes before the rows in the file, so the pieces wait for it in
    // memory; the bands are painted a second time where the pieces outgrow their room or the view
    // has more colours than a palette holds. pHYs says pixelsPerInch, so that a print is as large
    // as the font sizes in points say.
    void write(const ImageWrite& write) const override;
    // The bands in flight, each with its rows encoded and compressed.
    std::size_t memory(const ViewPlan& view, const Banding& banding) const override;
    // A transparent page is alpha in the palette (tRNS) or in each pixel.
    bool holdsTransparency() const override { return true; }
};

// Writes an image drawn elsewhere (the program's icon) as a PNG file through Qt's encoder, at the
// image's own density, keeping its transparency, with PngFormat's errors.
void writePngFile(const QImage& image, const std::string& path,
                  SpecialTarget special = SpecialTarget::Refuse);

} // namespace dovrik
