// The colours Dovrik paints with: an RGB colour, or a system colour that the drawing surface looks up
// when it draws, so that it follows the desktop's palette. Plain C++.
#pragma once

#include <cstdint>

namespace dovrik {

// The system colours by the index that the settings file stores for them. The gaps are indexes
// that name no colour; a settings file may still hold them, and they paint black.
enum class SystemColor : std::uint8_t {
    ScrollBar = 0,
    Desktop = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBackground = 24,
    HotLight = 26,
    GradientActiveCaption = 27,
    GradientInactiveCaption = 28,
    MenuHighlight = 29,
    MenuBar = 30,
};

class Color {
public:
    // Black.
    constexpr Color() = default;

    static constexpr Color rgb(int red, int green, int blue)
    {
        return Color(static_cast<std::uint32_t>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF)));
    }
    static constexpr Color system(SystemColor which)
    {
        return Color(SystemFlag | static_cast<std::uint32_t>(which));
    }

    static const Color Black;
    static const Color White;
    static const Color Silver;

    constexpr bool isSystem() const { return (bits_ & SystemFlag) != 0; }
    // Only for a system colour. It may be an index that SystemColor does not name.
    constexpr SystemColor systemColor() const { return static_cast<SystemColor>(bits_ & 0xFF); }
    // Only for a colour that is not a system colour.
    constexpr int red() const { return static_cast<int>(bits_ & 0xFF); }
    constexpr int green() const { return static_cast<int>((bits_ >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>((bits_ >> 16) & 0xFF); }

    // The settings file's 32-bit form: $00BBGGRR, or with the top bit set a system colour index in
    // the low byte. The file may also hold values that are neither (the identifiers clNone and
    // clDefault, any other high byte); they are kept as they were read, so that a file saves back as
    // it loaded, and they paint as their low 24 bits read as $BBGGRR. Only the settings text code
    // uses this form.
    static constexpr Color fromFileValue(std::int32_t value)
    {
        return Color(static_cast<std::uint32_t>(value));
    }
    constexpr std::int32_t fileValue() const { return static_cast<std::int32_t>(bits_); }

    friend constexpr bool operator==(Color, Color) = default;

private:
    static constexpr std::uint32_t SystemFlag = 0x80000000u;

    constexpr explicit Color(std::uint32_t bits) : bits_(bits) {}

    std::uint32_t bits_ = 0;
};

inline constexpr Color Color::Black = Color::rgb(0, 0, 0);
inline constexpr Color Color::White = Color::rgb(255, 255, 255);
inline constexpr Color Color::Silver = Color::rgb(192, 192, 192);

} // namespace dovrik
