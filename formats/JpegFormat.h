// JPEG files of a view, at a quality that keeps the fine strokes of small text.
#pragma once

#include "ImageFormat.h"

namespace dovrik {

class JpegFormat final : public ImageFormat {
public:
    // JFIF says pixelsPerInch, up to the 65,535 its 16-bit field holds.
    void write(const ImageWrite& write) const override;
};

} // namespace dovrik
