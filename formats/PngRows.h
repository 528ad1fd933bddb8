// The rows of a rendered picture as PNG compresses them: each a filter byte and the row's samples,
// palette indices where the picture has few colours, else red, green and blue.
#pragma once

#include <QImage>
#include <QRgb>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace dovrik {

// The most colours a PNG palette holds.
inline constexpr std::size_t PngPaletteSize = 256;

// The colours of a set of pictures, as long as they are no more than a palette holds, in the order
// they first come in the pictures' rows. A palette in that order gives the page, which nearly every
// row begins with, the index 0 of the filter byte before it, and the rows compress by a quarter
// better than with the colours in any other order.
class ColourSet {
public:
    // Adds the colours of the 32-bit RGB picture, row by row; false once the set holds more than a
    // palette.
    bool add(const QImage& picture);
    bool add(std::span<const QRgb> colours);
    // Only while add has not failed.
    const std::vector<QRgb>& colours() const { return colours_; }

private:
    bool insert(QRgb colour);

    // Open addressing on twice the palette's size; a 32-bit RGB pixel is never 0, which marks a free
    // slot, since its top byte is always 0xFF.
    std::array<QRgb, 2 * PngPaletteSize> slots_{};
    std::vector<QRgb> colours_;
};

class PngRowEncoder {
public:
    // With a palette (of distinct colours), one index a pixel and no filter, which is
    // what palette pictures compress best with; without one, red, green and blue, each row with the
    // filter whose bytes have the smallest sum of absolute values, libpng's rule.
    PngRowEncoder(std::int32_t width, std::vector<QRgb> palette);

    bool indexed() const { return !palette_.empty(); }
    // The bytes of one encoded row, its filter byte included.
    std::size_t rowBytes() const;
    // Appends the encoded rows from to to (exclusive) of pixels, whose colours the palette holds. Row
    // from - 1 is the previous row a filter looks at; above the first row, the picture's top, there
    // is none.
    void encode(const QImage& pixels, int from, int to, std::vector<std::uint8_t>& out) const;

private:
    std::uint8_t indexOf(QRgb colour) const;
    // Writes the row at target; gives the byte after it.
    std::uint8_t* encodeRgb(const QRgb* row, const QRgb* above, std::uint8_t* target) const;

    std::int32_t width_;
    std::vector<QRgb> palette_;
    std::array<std::pair<QRgb, std::uint8_t>, 2 * PngPaletteSize> slots_{};
};

} // namespace dovrik
