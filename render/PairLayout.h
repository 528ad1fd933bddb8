// Where a render puts every character, worked out once for a text, a font and a wrap width, and then
// painted as often as needed, whole or one part at a time; and the pair's geometry, worked out here
// alone so that the views, the size checks and the font dialog agree with the render. Plain C++.
#pragma once

#include "DrawingSurface.h"
#include "PixelSize.h"
#include "RenderSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dovrik {

// Where the panels and the lines of the pair stand and how large its images are, exact in 64 bits,
// where no layout number or font height can overflow them: a half-typed number may put a panel
// anywhere, and a size wrapped round could pass for one that fits. Painting takes the positions in
// the wrapping 32-bit arithmetic of the image geometry.
struct PairGeometry {
    // The width of each panel: the wrap width.
    std::int64_t panelWidth = 0;
    // The first columns of the left and the right panel.
    std::int64_t leftPanel = 0;
    std::int64_t rightPanel = 0;
    // The top of the first line, and how far each line's top is below the one before.
    std::int64_t firstLineTop = 0;
    std::int64_t lineStep = 0;
    // Both panels with their margins and the gap between them.
    PixelSize pair;
    // One panel with a margin on either side, the pair's height: what an anaglyph shows.
    PixelSize singlePanel;

    std::int64_t panelOffset() const { return rightPanel - leftPanel; }
    // Where each eye's picture (its panel with a margin on either side, singlePanel large) begins
    // in the pair: the left eye's (0) at the pair's first column, the right eye's (1) one panel
    // offset further on. What every view that shows the eyes apart takes from the pair.
    std::int64_t eyeLeft(int eye) const { return eye == 0 ? 0 : panelOffset(); }

    // For the tests, which state whole geometries.
    friend bool operator==(const PairGeometry&, const PairGeometry&) = default;
};

// The geometry of a pair of lineCount lines (1 or more) in the settings' font and layout numbers.
PairGeometry pairGeometry(const RenderSettings& settings, std::int64_t lineCount);

// The size of the image the settings' view mode shows: the pair (parallel, cross), one panel with its
// margins (anaglyph, one eye), two of those stacked (over-under), or the packed frames; exact in 64
// bits. Throws FrameTooSmallError for a frame view whose eye does not fit its frame.
PixelSize viewSize(const PairGeometry& geometry, const RenderSettings& settings);

struct PlacedChar {
    char32_t ch;
    // From the panel's first column, before any displacement; in the geometry's wrapping arithmetic.
    std::int32_t pen;
    // How many shifts above the page (below it when negative); see depthDisplacement.
    std::int8_t level;
};

// How far a character of level is drawn from its pen: to the right in the left panel and to the
// left in the right one, the other way for a negative level. The product is exact in 64 bits and
// then takes the wrapping 32-bit arithmetic of the image geometry, as any position does.
std::int32_t depthDisplacement(std::int32_t level, std::int32_t shift);

struct PairLayout {
    // Every character to draw, top line first, without the depth marker sequences.
    std::vector<PlacedChar> chars;
    // Where each line's characters begin in chars, one entry per line; never empty.
    std::vector<std::size_t> lineStarts;
    PairGeometry geometry;
};

// Lays text out in the settings' font, wrap width and depth syntax. Measures each character once, with
// the surface's current font, which must already be the render's.
PairLayout layOutStereoPair(const std::u32string& text, const RenderSettings& settings,
                              DrawingSurface& surface);

} // namespace dovrik
