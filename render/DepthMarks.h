// The depth marker sequences of a text, read the one way the layout and every test read them. Plain
// C++.
#pragma once

#include "DepthSyntax.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dovrik {

inline constexpr char32_t DepthMarker = U'#';

// The deepest and the highest level the levels syntax can set.
inline constexpr std::int32_t LowestDepthLevel = -9;
inline constexpr std::int32_t HighestDepthLevel = 9;

// What a marker sequence does to the level of the characters after it.
struct DepthMark {
    // A plain '#': from the page to level 1, from any other level back to the page.
    bool flips = true;
    // The level a "#n" or "#-n" sets, when it does not flip.
    std::int32_t level = 0;

    // For the tests, which state the mark a sequence reads as.
    friend bool operator==(const DepthMark&, const DepthMark&) = default;
};

struct MarkerSequence {
    // How many code points it takes, 1 or more.
    std::size_t length = 1;
    // What it does; none for "##", which draws one '#'.
    std::optional<DepthMark> mark;
};

// The sequence that starts at text[at], which is a DepthMarker. The marker syntax knows '#' alone;
// the levels syntax also "#0" to "#9", "#-1" to "#-9" and "##". A '#' that no digit, '-' and digit
// or second '#' follows is a plain '#' in both.
MarkerSequence readMarkerSequence(std::u32string_view text, std::size_t at, DepthSyntax syntax);

// The level after mark, from level.
inline std::int32_t levelAfter(std::int32_t level, DepthMark mark)
{
    if (!mark.flips)
        return mark.level;
    return level == 0 ? 1 : 0;
}

} // namespace dovrik
