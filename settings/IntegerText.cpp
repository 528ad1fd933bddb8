#include "IntegerText.h"

#include <cstddef>
#include <string>

namespace dovrik {

// what() serves logs and debuggers; the text a user reads is made where the error is shown.
ConvertError::ConvertError(std::string_view text) : std::runtime_error("not an integer"), text_(text)
{
}

namespace {

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t textToInteger(std::string_view text)
{
    const std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos)
        throw ConvertError(text);
    const std::string_view rest = text.substr(pos);

    // The magnitude is checked against the form's limit after every digit, so it never gets near
    // the width of uint64 however many digits (or leading zeros) the text holds.
    std::uint64_t magnitude = 0;
    std::size_t digitsFrom = 0;
    const bool hex = rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X' ||
                     (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'));
    if (hex) {
        digitsFrom = rest[0] == '0' ? 2 : 1;
        if (digitsFrom == rest.size())
            throw ConvertError(text);
        for (std::size_t i = digitsFrom; i < rest.size(); ++i) {
            const int digit = hexDigitValue(rest[i]);
            if (digit < 0)
                throw ConvertError(text);
            magnitude = magnitude * 16 + static_cast<unsigned>(digit);
            if (magnitude > 0xFFFFFFFFu)
                throw ConvertError(text);
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    }

    const bool negative = rest[0] == '-';
    if (rest[0] == '-' || rest[0] == '+')
        digitsFrom = 1;
    if (digitsFrom == rest.size())
        throw ConvertError(text);
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (std::size_t i = digitsFrom; i < rest.size(); ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            throw ConvertError(text);
        magnitude = magnitude * 10 + static_cast<unsigned>(rest[i] - '0');
        if (magnitude > limit)
            throw ConvertError(text);
    }
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

} // namespace dovrik
