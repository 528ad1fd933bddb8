// The depth of every pixel of a text's scene (one panel with its margins, each character at its pen
// as neither eye displaces it): the page at level 0 and each character's ink at its level, the
// antialiased edges of the glyphs at fractions of it, so that an autostereogram's edges are smooth.
#pragma once

#include "View.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dovrik {

// The depths of the scene's rows [top, top + rows), width pixels each, row after row. levels are
// the text's levels off the page, farthest first: each one's ink is laid over what lies beneath,
// so that nearer ink hides farther ink as it does in the pair. Throws std::bad_alloc when the memory
// is not there.
std::vector<float> sceneDepths(PairSource& pair, std::span<const std::int8_t> levels, std::int32_t width,
                               std::int32_t top, std::int32_t rows);

} // namespace dovrik
