// The font that a render draws with, described the way the settings and the font picker know it.
// Plain C++: matching it to an installed face is the drawing surface's business.
#pragma once

#include "Color.h"

#include <cstdint>
#include <string>

namespace dovrik {

enum TFontStyle : std::uint8_t {
    fsBold = 1 << 0,
    fsItalic = 1 << 1,
    fsUnderline = 1 << 2,
    fsStrikeOut = 1 << 3,
};

// Bit n stands for the n-th TFontStyle; bits 4 to 7 are kept (the settings file round-trips them)
// but draw nothing.
using TFontStyles = std::uint8_t;

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;

struct FontDescription {
    std::string name = "ＭＳ ゴシック"; // UTF-8
    // Negative: em height in pixels; positive: cell height (ascent + descent); 0: the default.
    std::int32_t height = -16;
    TFontStyles style = fsBold;
    TColor color = clWindowText;
    std::uint8_t charset = SHIFTJIS_CHARSET;
    TFontPitch pitch = TFontPitch::fpDefault;

    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

} // namespace dovrik
