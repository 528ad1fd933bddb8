// Names compared as the settings file and the colour names compare them: in any letter case of ASCII
// only. Plain C++.
#pragma once

#include <algorithm>
#include <string_view>

namespace dovrik {

// Only ASCII letters fold: names are bytes of UTF-8 or code page 932, and a fold of other bytes
// could match half of a multi-byte character to a letter.
constexpr char foldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

} // namespace dovrik
