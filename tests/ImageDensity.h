// The density fields of image files, read from their bytes as a print program reads them rather than
// through Qt's readers, which would hide a field that is missing or says another unit.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

struct Density {
    std::uint32_t x;
    std::uint32_t y;
    int unit; // PNG: 1 the metre; JFIF: 1 the inch; a BMP has no unit field and says 0

    friend bool operator==(const Density&, const Density&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Density& density)
    {
        return out << density.x << " x " << density.y << " per unit " << density.unit;
    }
};

inline std::uint32_t bigEndian(const std::string& bytes, std::size_t at, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

inline std::uint32_t littleEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A PNG's pHYs chunk, which must come before the first IDAT; nothing when there is none there.
inline std::optional<Density> pngDensity(const std::string& bytes)
{
    if (!bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return std::nullopt;
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at, 4);
        const std::string_view type = std::string_view(bytes).substr(at + 4, 4);
        if (type == "IDAT" || at + 12 + length > bytes.size())
            break;
        if (type == "pHYs" && length == 9)
            return Density{bigEndian(bytes, at + 8, 4), bigEndian(bytes, at + 12, 4),
                           static_cast<unsigned char>(bytes[at + 16])};
        at += 12 + length;
    }
    return std::nullopt;
}

// The colour type of a PNG's header: 3 for a palette, 2 for RGB.
inline int pngColourType(const std::string& bytes)
{
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

// A JPEG's JFIF APP0 segment, among the segments before the scan; nothing when there is none.
inline std::optional<Density> jfifDensity(const std::string& bytes)
{
    if (!bytes.starts_with("\xFF\xD8"))
        return std::nullopt;
    for (std::size_t at = 2; at + 4 <= bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF;) {
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        if (marker == 0xDA || at + 2 + length > bytes.size())
            break;
        // "JFIF\0", the version's two bytes, the unit, then the densities across and down.
        if (marker == 0xE0 && length >= 16 && bytes.compare(at + 4, 5, std::string("JFIF\0", 5)) == 0)
            return Density{bigEndian(bytes, at + 12, 2), bigEndian(bytes, at + 14, 2),
                           static_cast<unsigned char>(bytes[at + 11])};
        at += 2 + length;
    }
    return std::nullopt;
}

// A BMP's biXPelsPerMeter and biYPelsPerMeter, in its info header after the 14-byte file header.
inline std::optional<Density> bmpDensity(const std::string& bytes)
{
    if (!bytes.starts_with("BM") || bytes.size() < 46)
        return std::nullopt;
    return Density{littleEndian32(bytes, 38), littleEndian32(bytes, 42), 0};
}

// The density of a PNG, JPEG or BMP file, told by its first bytes.
inline std::optional<Density> fileDensity(const std::string& bytes)
{
    if (const std::optional<Density> png = pngDensity(bytes))
        return png;
    if (const std::optional<Density> jfif = jfifDensity(bytes))
        return jfif;
    return bmpDensity(bytes);
}
