// The lines walkLines breaks a text into, for tests that state the breaks as lines: as items (each
// drawn character with its width, each depth marker sequence with what it does), or as one string a
// line that spells the items as the text did.
#pragma once

#include "LineLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace dovrik {

struct LineItem {
    char32_t ch = 0; // drawn, when there is no mark
    std::int32_t width = 0;
    std::optional<DepthMark> mark;
};

using ItemLines = std::vector<std::vector<LineItem>>;

inline ItemLines itemLinesOf(const std::u32string& text, std::int32_t wrapWidth, DrawingSurface& surface,
                             DepthSyntax syntax)
{
    ItemLines lines(1);
    walkLines(
        text, syntax, wrapWidth, surface, [&lines] { lines.emplace_back(); },
        [&lines](char32_t ch, std::int32_t width) {
            lines.back().push_back({ch, width, std::nullopt});
        },
        [&lines](DepthMark mark) {
            lines.back().push_back({DepthMarker, 0, mark});
        });
    return lines;
}

// The items as the text spells them: "#" for a flip, "#n" or "#-n" for a level set, "##" for a '#'
// the levels syntax draws.
inline std::u32string spelled(const std::vector<LineItem>& items, DepthSyntax syntax)
{
    std::u32string text;
    for (const LineItem& item : items) {
        if (!item.mark) {
            if (item.ch == DepthMarker && syntax == DepthSyntax::Levels)
                text += DepthMarker;
            text += item.ch;
            continue;
        }
        text += DepthMarker;
        if (!item.mark->flips)
            for (const char ch : std::to_string(item.mark->level))
                text += static_cast<char32_t>(ch);
    }
    return text;
}

using LineList = std::vector<std::u32string>;

inline LineList linesOf(const std::u32string& text, std::int32_t wrapWidth, DrawingSurface& surface,
                        DepthSyntax syntax = DepthSyntax::Marker)
{
    LineList lines;
    for (const std::vector<LineItem>& items : itemLinesOf(text, wrapWidth, surface, syntax))
        lines.push_back(spelled(items, syntax));
    return lines;
}

} // namespace dovrik
