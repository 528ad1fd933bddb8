// A device-independent view of a surface's pixels: what the bitmap writer needs to know of an
// image, whichever library holds it. Plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dovrik {

struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

struct DibView {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 32; // 1, 4, 8, 16, 24 or 32
    // Rows top-down, each already in the file's pixel encoding for bitCount (16 bits: 5-5-5, or the
    // masks below in bit-field form); rowBytes apart, at least the row's used bytes.
    const std::uint8_t* pixels = nullptr;
    std::ptrdiff_t rowBytes = 0;
    // At 8 bits or fewer: the surface's palette, at most 2^bitCount entries.
    std::vector<RgbQuad> colorTable;
    // Bit-field form at 16 or 32 bits: red, green and blue masks; a red mask of 0 means the
    // defaults for the bit count.
    bool bitFields = false;
    std::array<std::uint32_t, 3> masks{};
};

// Something whose pixels can be written as a bitmap. Kept apart from DrawingSurface so that the
// writer does not depend on the renderer.
class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    virtual std::int32_t bitmapWidth() const = 0;
    virtual std::int32_t bitmapHeight() const = 0;
    // Valid until the source changes. May throw OutOfResourcesError.
    virtual DibView deviceIndependentView() const = 0;
};

// Something whose pixels are handed to the bitmap writer a band of rows at a time, the bottom band
// first as the file holds them, so that an image painted band by band is never whole in memory.
class BitmapBands {
public:
    struct Band {
        // The band's rows, top-down, in one pixel encoding for every band; its height is the band's.
        DibView view;
        // The image's row that is the band's first.
        std::int32_t top = 0;
    };

    virtual ~BitmapBands() = default;
    virtual std::int32_t bitmapWidth() const = 0;
    virtual std::int32_t bitmapHeight() const = 0;
    // The rows from a top of the source's choosing, below bottom, down to bottom (exclusive): the
    // image's height at the first call, the previous band's top after it. Valid until the next call.
    // May throw what painting throws, and OutOfResourcesError.
    virtual Band bandAbove(std::int32_t bottom) = 0;
};

} // namespace dovrik
