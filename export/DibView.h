// A device-independent view of a surface's pixels: what the bitmap writer needs to know of an
// image, whichever library holds it. Plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dovrik {

struct RgbQuad {
    std::uint8_t Blue = 0;
    std::uint8_t Green = 0;
    std::uint8_t Red = 0;
    std::uint8_t Reserved = 0;

    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

struct DibView {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint16_t BitCount = 32; // 1, 4, 8, 16, 24 or 32
    // Rows top-down, each already in the file's pixel encoding for BitCount (16 bits: 5-5-5, or the
    // masks below in bit-field form); RowBytes apart, at least the row's used bytes.
    const std::uint8_t* Pixels = nullptr;
    std::ptrdiff_t RowBytes = 0;
    // At 8 bits or fewer: the surface's palette, at most 2^BitCount entries.
    std::vector<RgbQuad> ColorTable;
    // Bit-field form at 16 or 32 bits: red, green and blue masks; a red mask of 0 means the
    // defaults for the bit count.
    bool BitFields = false;
    std::array<std::uint32_t, 3> Masks{};
};

// Something whose pixels can be written as a bitmap. Kept apart from DrawingSurface so that the
// writer does not depend on the renderer.
class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    virtual std::int32_t BitmapWidth() const = 0;
    virtual std::int32_t BitmapHeight() const = 0;
    // Valid until the source changes. May throw OutOfResourcesError.
    virtual DibView DeviceIndependentView() const = 0;
};

} // namespace dovrik
