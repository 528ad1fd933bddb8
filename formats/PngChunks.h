// The chunks of a PNG file, each with its length and CRC, written in order through the safe writer:
// the file is put together here from rows compressed elsewhere. Plain C++.
#pragma once

#include "SafeFileWriter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace dovrik {

class PngChunks {
public:
    // Writes the signature.
    explicit PngChunks(SafeFileWriter& file);

    // 8 bits a sample; colour type 3 (palette) or 2 (RGB); no interlace.
    void header(std::int32_t width, std::int32_t height, std::uint8_t colourType);
    // Red, green and blue of each entry, in order.
    void palette(std::span<const std::uint32_t> colours);
    // The palette's alphas (tRNS), each entry's from the top byte of its colour; written only where
    // some entry is not opaque.
    void paletteAlpha(std::span<const std::uint32_t> colours);
    // pHYs in pixels per metre, both ways.
    void density(std::int32_t pixelsPerMetre);
    // A part of the image's zlib stream.
    void imageData(std::span<const std::uint8_t> bytes);
    void end();

private:
    void chunk(const char (&type)[5], std::span<const std::uint8_t> data);

    SafeFileWriter& file_;
};

// Appends value in network byte order.
void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value);

} // namespace dovrik
