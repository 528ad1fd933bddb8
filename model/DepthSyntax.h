// How the text says how deep a character lies. The marker syntax is the classic one: each '#' flips
// between the page and one shift above it. The levels syntax adds heights and depths: "#n" (n = 1 to
// 9) sets level n, n shifts above the page, "#-n" level -n below it, "#0" the page; "##" draws a '#'.
#pragma once

#include <array>
#include <string_view>

namespace dovrik {

enum class DepthSyntax { Marker, Levels };

struct DepthSyntaxName {
    DepthSyntax syntax;
    std::string_view name; // as the settings file and dovrik-render's --depth write it
};

inline constexpr std::array<DepthSyntaxName, 2> DepthSyntaxNames{{
    {DepthSyntax::Marker, "marker"},
    {DepthSyntax::Levels, "levels"},
}};

inline constexpr std::string_view depthSyntaxName(DepthSyntax syntax)
{
    for (const DepthSyntaxName& entry : DepthSyntaxNames)
        if (entry.syntax == syntax)
            return entry.name;
    return DepthSyntaxNames[0].name;
}

} // namespace dovrik
