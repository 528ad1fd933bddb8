// An image's size in pixels, with its sides named so that no caller has to know an order. Plain C++.
#pragma once

#include <cstdint>

namespace dovrik {

// The sides come in 64 bits, so that a size past the 32-bit range keeps its true figures instead of
// wrapping round to one that looks small.
struct PixelSize {
    std::int64_t width = 0;
    std::int64_t height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

} // namespace dovrik
