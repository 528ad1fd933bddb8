// How the two panels of a render are shown: side by side for parallel viewing (the classic image),
// exchanged for cross-eyed viewing, or merged into one red-cyan anaglyph for glasses.
#pragma once

#include <array>
#include <string_view>

namespace dovrik {

enum class ViewMode { Parallel, Cross, Anaglyph };

struct ViewModeName {
    ViewMode mode;
    std::string_view name; // as the settings file and dovrik-render's --view write it
};

inline constexpr std::array<ViewModeName, 3> ViewModeNames{{
    {ViewMode::Parallel, "parallel"},
    {ViewMode::Cross, "cross"},
    {ViewMode::Anaglyph, "anaglyph"},
}};

inline constexpr std::string_view viewModeName(ViewMode mode)
{
    for (const ViewModeName& entry : ViewModeNames)
        if (entry.mode == mode)
            return entry.name;
    return ViewModeNames[0].name;
}

} // namespace dovrik
