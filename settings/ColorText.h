// Text forms of colours as the settings file stores them: an identifier, or a number in the integer
// text form of IntegerText.h. Plain C++.
#pragma once

#include "Color.h"
#include "IntegerText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dovrik {

// A colour identifier of the settings file and the colour's 32-bit form there (Color::fileValue).
struct NamedColor {
    std::int32_t value;
    std::string_view name;
};

extern const std::array<NamedColor, 52> ColorIdents;

// The identifier of the colour, or "$" and eight upper-case hex digits of its 32-bit pattern.
std::string colorToText(Color color);

// An identifier (ASCII letters folded, nothing trimmed) or an integer in textToInteger's syntax;
// ConvertError when it is neither.
Color textToColor(std::string_view text);

} // namespace dovrik
