// How the two panels of a render are shown: side by side for parallel viewing (the classic image),
// exchanged for cross-eyed viewing, or merged into one red-cyan anaglyph for glasses.
#pragma once

#include "NamedValues.h"

namespace dovrik {

enum class ViewMode { Parallel, Cross, Anaglyph };

// As the settings file and dovrik-render's --view write them.
inline constexpr std::array<NamedValue<ViewMode>, 3> ViewModeNames{{
    {ViewMode::Parallel, "parallel"},
    {ViewMode::Cross, "cross"},
    {ViewMode::Anaglyph, "anaglyph"},
}};

} // namespace dovrik
