// Breaking the render text into lines of at most WordWrap pixels, one character at a time.
#pragma once

#include "DrawingSurface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dovrik {

// The lines of one render, top first; never empty. Depth markers stay inside the lines; no line
// holds CR or LF.
using LineList = std::vector<std::u32string>;

inline constexpr char32_t DepthMarker = U'#';

// Measures with the surface's current font, which must already be the render's font.
LineList LayoutLines(const std::u32string& text, std::int32_t wordWrap, DrawingSurface& surface);

} // namespace dovrik
