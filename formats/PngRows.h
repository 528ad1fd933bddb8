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

// The colours of a set of pictures, as long as they are no more than a palette holds, numbered in
// the order they first come in the pictures' rows. A palette in that order gives the page, which
// nearly every row begins with, the index 0 of the filter byte before it, and the rows compress by a
// quarter better than with the colours in any other order.
class ColourSet {
public:
    // The colour's number, a new one when it is new; nothing when it is new and the set is full.
    std::optional<std::uint8_t> add(QRgb colour);
    // False once the set holds more than a palette.
    bool add(std::span<const QRgb> colours);
    // The number of a colour the set holds.
    std::uint8_t indexOf(QRgb colour) const;
    const std::vector<QRgb>& colours() const { return colours_; }

private:
    std::size_t slotOf(QRgb colour) const;

    // Open addressing on twice the palette's size; a 32-bit RGB pixel is never 0, which marks a free
    // slot, since its top byte is always 0xFF.
    std::array<QRgb, 2 * PngPaletteSize> slots_{};
    std::array<std::uint8_t, 2 * PngPaletteSize> numbers_{};
    std::vector<QRgb> colours_;
};

// The palette's index of each number a band's colours have, by number.
using Renumbering = std::array<std::uint8_t, PngPaletteSize>;

// Rows of palette indices and no filter, which is what palette pictures compress best with. A band of
// the picture is numbered on its own, in the order its colours first come, on the thread that paints
// it; once the bands above it have given their colours to the picture's palette, its rows are
// renumbered to that palette's indices.
class PaletteRows {
public:
    // The band's colours start with known, the palette of the bands above it as far as it is known,
    // so that the band's numbers are mostly the palette's already.
    explicit PaletteRows(std::int32_t width, std::span<const QRgb> known = {});

    std::size_t rowBytes() const { return 1 + static_cast<std::size_t>(width_); }
    // Appends rows from to to (exclusive) of pixels; false, leaving out partly written, once they have
    // more colours than a palette holds.
    bool encode(const QImage& pixels, int from, int to, std::vector<std::uint8_t>& out);
    // The colours known and those of the rows encoded, by their numbers.
    const std::vector<QRgb>& colours() const { return colours_.colours(); }
    // The indices of the colours of the rows encoded in palette, which holds them.
    Renumbering numbersIn(const ColourSet& palette) const;
    // Renumbers rows encoded here.
    void renumber(std::span<std::uint8_t> rows, const Renumbering& numbers) const;

private:
    std::int32_t width_;
    ColourSet colours_;
};

// Rows of red, green and blue (and alpha), each with the filter whose bytes have the smallest sum of
// absolute values, libpng's rule.
class RgbRows {
public:
    // With alpha, each pixel's alpha follows its red, green and blue (PNG's colour type 6).
    explicit RgbRows(std::int32_t width, bool alpha = false) : width_(width), channels_(alpha ? 4 : 3) {}

    std::size_t rowBytes() const { return 1 + static_cast<std::size_t>(width_) * channels_; }
    // Appends the rows from to to (exclusive) of pixels. Row from - 1 is the previous row the filters
    // look at; above the first row, the picture's top, there is none.
    void encode(const QImage& pixels, int from, int to, std::vector<std::uint8_t>& out) const;

private:
    // Writes the row at target; gives the byte after it.
    std::uint8_t* encodeRow(const QRgb* row, const QRgb* above, std::uint8_t* target) const;

    std::int32_t width_;
    std::size_t channels_;
};

} // namespace dovrik
