// What the autostereogram views read beyond the pair's settings: how far apart the page's points are
// linked, what the picture is made of, and the guide dots above it. Plain C++.
#pragma once

#include <cstdint>
#include <string>

namespace dovrik {

// The page's separation may be set within these pixels: a narrower one leaves no room for a level's
// step of depth, and a wider one than the eyes of most people are apart cannot be fused at any
// usual screen density.
inline constexpr std::int32_t MinAutostereoPeriod = 20;
inline constexpr std::int32_t MaxAutostereoPeriod = 1000;

struct AutostereogramSettings {
    // How many pixels apart the page's points repeat (AutostereoPeriod). A little under the pair's
    // own separation at the start values (WordWrap 140 + MidSpace 20), so that eyes that fuse the
    // pair fuse this too, with a little less strain.
    std::int32_t period = 150;
    // The image file whose picture is repeated across the page (AutostereoPattern); empty for random
    // dots in the font and page colours and the shades between.
    std::string pattern;
    // Where the random dots start (AutostereoSeed): the same settings always give the same picture.
    std::uint32_t seed = 1;
    // Two dots one period apart above the picture, which fuse into three when the eyes are set right
    // (AutostereoGuides).
    bool guides = true;

    friend bool operator==(const AutostereogramSettings&, const AutostereogramSettings&) = default;
};

} // namespace dovrik
