// The font that a render draws with, described the way the settings and the font picker know it.
// Plain C++: matching it to an installed face is the drawing surface's business.
#pragma once

#include "Color.h"

#include <cstdint>
#include <string>

namespace dovrik {

enum class FontStyle : std::uint8_t {
    Bold = 1 << 0,
    Italic = 1 << 1,
    Underline = 1 << 2,
    StrikeOut = 1 << 3,
};

// A set of FontStyle flags. Bits 4 to 7 draw nothing but are kept, since the settings file
// round-trips its whole style byte.
class FontStyles {
public:
    constexpr FontStyles() = default;
    constexpr FontStyles(FontStyle style) : bits_(static_cast<std::uint8_t>(style)) {}

    static constexpr FontStyles fromBits(std::uint8_t bits)
    {
        FontStyles styles;
        styles.bits_ = bits;
        return styles;
    }
    constexpr std::uint8_t bits() const { return bits_; }

    constexpr bool test(FontStyle style) const { return (bits_ & static_cast<std::uint8_t>(style)) != 0; }
    constexpr void set(FontStyle style, bool on)
    {
        const auto bit = static_cast<std::uint8_t>(style);
        bits_ = static_cast<std::uint8_t>(on ? bits_ | bit : bits_ & ~bit);
    }

    // The program sets styles one at a time (the font picker's boxes, the settings file's bits);
    // the tests spell a set of several as a union.
    friend constexpr FontStyles operator|(FontStyles a, FontStyles b)
    {
        return fromBits(static_cast<std::uint8_t>(a.bits_ | b.bits_));
    }
    friend constexpr bool operator==(FontStyles, FontStyles) = default;

private:
    std::uint8_t bits_ = 0;
};

constexpr FontStyles operator|(FontStyle a, FontStyle b)
{
    return FontStyles(a) | FontStyles(b);
}

enum class FontPitch { Default, Variable, Fixed };

// Character sets by their GDI numbers, which the font picker lists; the few the code names.
inline constexpr std::uint8_t DefaultCharset = 1;
inline constexpr std::uint8_t ShiftJisCharset = 128;

struct FontDescription {
    std::string name = "ＭＳ ゴシック"; // UTF-8
    // Negative: em height in pixels; positive: cell height (ascent + descent); 0: the default.
    std::int32_t height = -16;
    FontStyles style = FontStyle::Bold;
    Color color = Color::system(SystemColor::WindowText);
    std::uint8_t charset = ShiftJisCharset;
    FontPitch pitch = FontPitch::Default;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

} // namespace dovrik
