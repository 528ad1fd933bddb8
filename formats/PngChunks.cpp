#include "PngChunks.h"

#include <zlib.h>

#include <array>

namespace dovrik {

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

PngChunks::PngChunks(SafeFileWriter& file) : file_(file)
{
    static constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file_.write(Signature.data(), Signature.size());
}

void PngChunks::header(std::int32_t width, std::int32_t height, std::uint8_t colourType)
{
    std::vector<std::uint8_t> data;
    appendBigEndian(data, static_cast<std::uint32_t>(width));
    appendBigEndian(data, static_cast<std::uint32_t>(height));
    // Bit depth 8; deflate, adaptive filtering and no interlace, the only methods PNG has.
    data.insert(data.end(), {8, colourType, 0, 0, 0});
    chunk("IHDR", data);
}

void PngChunks::palette(std::span<const std::uint32_t> colours)
{
    std::vector<std::uint8_t> data;
    data.reserve(colours.size() * 3);
    for (const std::uint32_t colour : colours)
        data.insert(data.end(), {static_cast<std::uint8_t>(colour >> 16),
                                 static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour)});
    chunk("PLTE", data);
}

void PngChunks::paletteAlpha(std::span<const std::uint32_t> colours)
{
    std::vector<std::uint8_t> data;
    data.reserve(colours.size());
    for (const std::uint32_t colour : colours)
        data.push_back(static_cast<std::uint8_t>(colour >> 24));
    // Entries after the last that is not opaque are opaque without one.
    while (!data.empty() && data.back() == 0xFF)
        data.pop_back();
    if (!data.empty())
        chunk("tRNS", data);
}

void PngChunks::density(std::int32_t pixelsPerMetre)
{
    std::vector<std::uint8_t> data;
    appendBigEndian(data, static_cast<std::uint32_t>(pixelsPerMetre));
    appendBigEndian(data, static_cast<std::uint32_t>(pixelsPerMetre));
    data.push_back(1); // the unit is the metre
    chunk("pHYs", data);
}

void PngChunks::imageData(std::span<const std::uint8_t> bytes)
{
    chunk("IDAT", bytes);
}

void PngChunks::end()
{
    chunk("IEND", {});
}

void PngChunks::chunk(const char (&type)[5], std::span<const std::uint8_t> data)
{
    std::vector<std::uint8_t> head;
    appendBigEndian(head, static_cast<std::uint32_t>(data.size()));
    head.insert(head.end(), type, type + 4);
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0, head.data() + 4, 4);
    // crc32_z of no data would give the checksum's start value, not carry on.
    if (!data.empty())
        crc = crc32_z(crc, data.data(), data.size());
    std::vector<std::uint8_t> tail;
    appendBigEndian(tail, static_cast<std::uint32_t>(crc));
    file_.write(head.data(), head.size());
    file_.write(data.data(), data.size());
    file_.write(tail.data(), tail.size());
}

} // namespace dovrik
