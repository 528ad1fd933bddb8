// The one text form of integers that Dovrik reads: settings keys, colour numbers and the number
// fields all parse with it. Plain C++.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dovrik {

// A text that is no integer (or colour): the whole text, as it was given.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(std::string_view text);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Decimal with optional sign, or hex after "$", "x", "X", "0x", "0X"; leading spaces only.
std::int32_t textToInteger(std::string_view text);

} // namespace dovrik
