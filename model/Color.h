// Colour values as the rest of Dovrik passes them around: a 32-bit signed number that is either an
// RGB colour ($00BBGGRR) or, with the top bit set, the index of a system colour to be resolved when
// it is drawn. Plain C++; resolving system colours is the drawing surface's business.
#pragma once

#include <cstdint>

namespace dovrik {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;
inline constexpr TColor clSilver = 0x00C0C0C0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
inline constexpr TColor clBtnHighlight = static_cast<TColor>(0x80000014u);
inline constexpr TColor clBtnShadow = static_cast<TColor>(0x80000010u);

// True for a value that names a system colour rather than carrying RGB.
constexpr bool isSystemColor(TColor color)
{
    return color < 0;
}

// The system colour index held in the low byte of a system colour value.
constexpr int systemColorIndex(TColor color)
{
    return color & 0xFF;
}

constexpr int redOf(TColor rgb)
{
    return rgb & 0xFF;
}
constexpr int greenOf(TColor rgb)
{
    return (rgb >> 8) & 0xFF;
}
constexpr int blueOf(TColor rgb)
{
    return (rgb >> 16) & 0xFF;
}
constexpr TColor rgbColor(int red, int green, int blue)
{
    return static_cast<TColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

} // namespace dovrik
