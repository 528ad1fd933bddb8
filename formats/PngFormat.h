// PNG files of a view, written with the palette of the render's few colours where it has no more
// than a palette holds.
#pragma once

#include "ImageFormat.h"

#include <QImage>

namespace dovrik {

class PngFormat final : public ImageFormat {
public:
    // pHYs says pixelsPerInch, so that a print is as large as the font sizes in points say.
    void write(const ImageWrite& write) const override;
};

// Writes an image drawn elsewhere (the program's icon) as a PNG file, at the image's own density,
// with PngFormat's errors.
void writePngFile(const QImage& image, const std::string& path,
                  SpecialTarget special = SpecialTarget::Refuse);

} // namespace dovrik
