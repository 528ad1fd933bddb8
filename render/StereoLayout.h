// Where a render puts every character, worked out once for a text, a font and a wrap width, and then
// painted as often as needed, whole or one part at a time. Plain C++.
#pragma once

#include "DrawingSurface.h"
#include "PixelSize.h"
#include "RenderSettings.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dovrik {

struct PlacedChar {
    char32_t ch;
    // From the panel's first column, before any displacement; in the geometry's wrapping arithmetic.
    std::int32_t pen;
    // Between depth markers: drawn displaced by Shift.
    bool raised;
};

struct StereoLayout {
    // Every character to draw, top line first, without the depth markers.
    std::vector<PlacedChar> chars;
    // Where each line's characters begin in chars, one entry per line; never empty.
    std::vector<std::size_t> lineStarts;
    // The pair's size, exact in 64 bits, where no layout number or font height can overflow it:
    // wrapped round, a font or text far too large for any image could pass for a size too small.
    PixelSize size;
};

// Measures each character once, with the surface's current font, which must already be the render's.
StereoLayout layOutStereoPair(const RenderSettings& settings, DrawingSurface& surface);

} // namespace dovrik
