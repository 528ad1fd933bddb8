// The lines walkLines breaks a text into, each as one string with its depth markers, for tests that
// state the breaks as lines.
#pragma once

#include "LineLayout.h"

#include <string>
#include <vector>

namespace dovrik {

using LineList = std::vector<std::u32string>;

inline LineList linesOf(const std::u32string& text, std::int32_t wordWrap, DrawingSurface& surface)
{
    LineList lines(1);
    walkLines(
        text, wordWrap, surface, [&lines] { lines.emplace_back(); },
        [&lines](char32_t ch, std::int32_t) { lines.back() += ch; });
    return lines;
}

} // namespace dovrik
