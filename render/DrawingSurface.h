// The raster image a render paints on, reduced to the few operations the render needs, so that the
// layout and painting can be tested against a fake surface without a display.
#pragma once

#include "Color.h"
#include "FontDescription.h"
#include "PixelSize.h"

#include <cstdint>

namespace dovrik {

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Throws when the size cannot or should not be allocated; the surface then keeps its previous
    // size and pixels. A size it grants fits in 32 bits, the range of its coordinates.
    virtual void setSize(PixelSize size) = 0;
    // Copies the description; later changes to the caller's copy do not reach the surface.
    virtual void setFont(const FontDescription& font) = 0;
    // Right and bottom are exclusive; clipped to the surface.
    virtual void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                          Color color) = 0;
    // Advance width in pixels of this one code point in the current font, 0 or more.
    virtual std::int32_t charWidth(char32_t ch) = 0;
    // Draws one code point with the top-left of its character cell at (x, y), in the font's colour;
    // the rest of the cell keeps what lies beneath.
    virtual void drawChar(std::int32_t x, std::int32_t y, char32_t ch) = 0;
    // How far the ink of a character drawn at row y may reach in the current font: none of it falls
    // outside the rows [y - reach, y + reach). Painting a part of an image passes lines by with it.
    virtual std::int64_t inkReach() const = 0;
};

} // namespace dovrik
