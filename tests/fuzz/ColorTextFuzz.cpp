// textToInteger and textToColor on arbitrary text, and colorToText on a colour taken from the input.
#include "FuzzSupport.h"

#include "ColorText.h"
#include "IntegerText.h"

#include <optional>
#include <string>

using namespace dovrik;

namespace {

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// The error carries the whole text, unchanged, NUL bytes included, for the message made from it.
void checkMessage(const ConvertError& error, std::string_view text)
{
    FUZZ_CHECK(error.text() == text);
}

std::optional<std::int32_t> parsedInteger(std::string_view text)
{
    try {
        return textToInteger(text);
    } catch (const ConvertError& error) {
        checkMessage(error, text);
        return std::nullopt;
    }
}

std::optional<Color> parsedColor(std::string_view text)
{
    try {
        return textToColor(text);
    } catch (const ConvertError& error) {
        checkMessage(error, text);
        return std::nullopt;
    }
}

void checkColorText(Color color)
{
    const std::string text = colorToText(color);
    FUZZ_CHECK(textToColor(text) == color);
    if (text[0] == '$') {
        FUZZ_CHECK(text.size() == 9);
        FUZZ_CHECK(text.find_first_not_of("0123456789ABCDEF", 1) == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<std::int32_t> integer = parsedInteger(text);
    if (integer) {
        FUZZ_CHECK(textToInteger(std::to_string(*integer)) == *integer);
        // Blanks may lead, never trail.
        FUZZ_CHECK(text.back() != ' ');
        checkColorText(Color::fromFileValue(*integer));
    }

    const std::optional<Color> color = parsedColor(text);
    if (integer) {
        // No identifier is also an integer, so an integer text never names a colour by identifier.
        FUZZ_CHECK(color && color->fileValue() == *integer);
    } else if (color) {
        FUZZ_CHECK(sameIgnoringAsciiCase(text, colorToText(*color)));
    }

    FuzzInput input(data, size);
    checkColorText(Color::fromFileValue(input.int32()));
    return 0;
}
