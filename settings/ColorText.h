// Text forms of colours as the settings file stores them: an identifier, or a number in the integer
// text form of IntegerText.h. Plain C++.
#pragma once

#include "Color.h"
#include "IntegerText.h"

#include <array>
#include <string>
#include <string_view>

namespace dovrik {

struct NamedColor {
    TColor Value;
    std::string_view Name;
};

extern const std::array<NamedColor, 52> ColorIdents;

// The identifier of the colour, or "$" and eight upper-case hex digits of its 32-bit pattern.
std::string ColorToText(TColor color);

// An identifier (ASCII letters folded, nothing trimmed) or an integer in TextToInteger's syntax;
// ConvertError when it is neither.
TColor TextToColor(std::string_view text);

} // namespace dovrik
