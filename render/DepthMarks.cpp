/*
 * Reads one marker sequence by looking at most two code points past the '#', and falls back to a
 * plain flip when no longer form fits.
 */
#include "DepthMarks.h"

namespace dovrik {

namespace {

std::optional<std::int32_t> digitAt(std::u32string_view text, std::size_t at)
{
    if (at < text.size() && text[at] >= U'0' && text[at] <= U'9')
        return static_cast<std::int32_t>(text[at] - U'0');
    return std::nullopt;
}

} // namespace

MarkerSequence readMarkerSequence(std::u32string_view text, std::size_t at, DepthSyntax syntax)
{
    if (syntax == DepthSyntax::Levels) {
        if (at + 1 < text.size() && text[at + 1] == DepthMarker)
            return {2, std::nullopt};
        // One digit only: "#12" sets level 1 and leaves "2" as text.
        if (const auto digit = digitAt(text, at + 1))
            return {2, DepthMark{false, *digit}};
        // "#-0" is refused, so its '#' flips and "-0" stays text.
        if (at + 1 < text.size() && text[at + 1] == U'-')
            if (const auto digit = digitAt(text, at + 2); digit && *digit != 0)
                return {3, DepthMark{false, -*digit}};
    }
    return {1, DepthMark{}};
}

} // namespace dovrik
