/*
 * Converts a frame size to and from text; parsing cuts at the first x, reads both sides by one
 * strict digit rule and leaves the range and evenness to isFrameSize, so "1921x1080" gives
 * nothing.
 */
#include "FramePacking.h"

#include <charconv>

namespace dovrik {

namespace {

std::optional<std::int32_t> sideFromText(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign, which no side has; a sign of either kind is refused here.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number beyond 32 bits sets error; trailing text leaves stop short of end, as in "1080p" or
    // the "2x3" left of "4x2x3".
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<FrameSize> frameSizeFromText(std::string_view text)
{
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos)
        return std::nullopt;
    const auto width = sideFromText(text.substr(0, cross));
    const auto height = sideFromText(text.substr(cross + 1));
    if (!width || !height || !isFrameSize({*width, *height}))
        return std::nullopt;
    return FrameSize{*width, *height};
}

std::string frameSizeText(FrameSize size)
{
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

} // namespace dovrik
