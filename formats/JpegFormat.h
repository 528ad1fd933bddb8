// JPEG files of a view, at a quality that keeps the fine strokes of small text.
#pragma once

#include "ImageFormat.h"

#include <cstdint>

namespace dovrik {

// Quality 95 keeps the fine strokes of small text and the one-pixel shifts that make the depth.
inline constexpr int JpegQuality = 95;

// JFIF counts dots per inch in 16 bits.
inline constexpr std::int64_t MaxJfifDensity = 65535;

class JpegFormat final : public ImageFormat {
public:
    // JFIF says pixelsPerInch, up to the 65,535 its 16-bit field holds.
    void write(const ImageWrite& write) const override;
};

} // namespace dovrik
