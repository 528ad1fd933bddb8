#include "LineBreaks.h"

#include <algorithm>

namespace dovrik {

namespace {

bool isBreak(char32_t ch)
{
    return ch == U'\n' || ch == U'\u2029';
}

} // namespace

std::u32string withCrLfBreaks(std::u32string_view text)
{
    // Every keystroke converts the whole text: counted first, so that the result is allocated once,
    // and copied a run between breaks at a time rather than a character at a time.
    const auto breaks = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), isBreak));
    std::u32string result;
    result.reserve(text.size() + breaks);
    std::size_t runStart = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isBreak(text[at]))
            continue;
        result.append(text.substr(runStart, at - runStart));
        if (at == 0 || text[at - 1] != U'\r')
            result += U'\r';
        result += U'\n';
        runStart = at + 1;
    }
    result.append(text.substr(runStart));
    return result;
}

} // namespace dovrik
