// How the text says how deep a character lies. The marker syntax is the classic one: each '#' flips
// between the page and one shift above it. The levels syntax adds heights and depths: "#n" (n = 1 to
// 9) sets level n, n shifts above the page, "#-n" level -n below it, "#0" the page; "##" draws a '#'.
#pragma once

#include "NamedValues.h"

namespace dovrik {

enum class DepthSyntax { Marker, Levels };

// As the settings file and dovrik-render's --depth write them.
inline constexpr std::array<NamedValue<DepthSyntax>, 2> DepthSyntaxNames{{
    {DepthSyntax::Marker, "marker"},
    {DepthSyntax::Levels, "levels"},
}};

} // namespace dovrik
