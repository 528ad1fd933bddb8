// The one text form of integers that Dovrik reads: settings keys, colour numbers and the number
// fields all parse with it. Plain C++.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace dovrik {

// "'%s' is not a valid integer value", with the whole failed text in place of %s.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal with optional sign, or hex after "$", "x", "X", "0x", "0X"; leading spaces only.
std::int32_t textToInteger(std::string_view text);

} // namespace dovrik
