/*
 * Collects walked characters into strings, starting with one line because newLine is called only
 * for later ones.
 */
#include "LineLayout.h"

namespace dovrik {

LineList LayoutLines(const std::u32string& text, std::int32_t wordWrap, DrawingSurface& surface)
{
    LineList lines(1);
    walkLines(
        text, wordWrap, surface, [&lines] { lines.emplace_back(); },
        [&lines](char32_t ch, std::int32_t) { lines.back() += ch; });
    return lines;
}

} // namespace dovrik
