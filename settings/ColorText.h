// Text forms of colours and integers as the settings file stores them. Plain C++.
#pragma once

#include "render/Color.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// "'%s' is not a valid integer value", with the whole failed text in place of %s.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TIdentMapEntry {
    TColor Value;
    std::string_view Name;
};

extern const std::array<TIdentMapEntry, 52> ColorIdents;

// The identifier of the colour, or "$" and eight upper-case hex digits of its 32-bit pattern.
std::string ColorToText(TColor color);

// An identifier (ASCII letters folded, nothing trimmed) or an integer in TextToInteger's syntax.
TColor TextToColor(std::string_view text);

// Decimal with optional sign, or hex after "$", "x", "X", "0x", "0X"; leading spaces only.
std::int32_t TextToInteger(std::string_view text);
