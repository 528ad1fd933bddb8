// The render behind the preview, the save and dovrik-render: lays the text out and paints the
// two-panel stereo image onto a surface, whole or one part of it. Plain C++.
#pragma once

#include "DrawingSurface.h"
#include "PairLayout.h"
#include "RenderSettings.h"

#include <cstdint>
#include <string>

namespace dovrik {

// A part of the pair: its first column and row, and its size.
struct ImageArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Sets the surface's font and size and repaints every pixel with text in the settings' pair; gives the
// geometry of the pair it painted. Throws what setSize throws, leaving the surface as it was before the
// size change.
PairGeometry PaintStereoPair(const std::u32string& text, const RenderSettings& settings,
                             DrawingSurface& surface);

// Paints the area of the pair that layout lays out for settings onto a surface that already has
// the render's font and the area's size, the area's first pixel at the surface's (0, 0). Every
// pixel equals the same pixel of the whole pair; lines whose ink cannot reach the area are passed by.
void paintStereoPairArea(const RenderSettings& settings, const PairLayout& layout, const ImageArea& area,
                         DrawingSurface& surface);

// Paints the characters of one depth level as a scene without depth: each at its pen in the left
// panel, undisplaced, in the surface's font over white, the area's first pixel at the surface's
// (0, 0) and the area in the pair's coordinates. Its grey is how much of each pixel that level's
// ink covers, which is what an autostereogram takes the text's depth from.
void paintLevelScene(const PairLayout& layout, std::int8_t level, const ImageArea& area,
                     DrawingSurface& surface);

} // namespace dovrik
