// How the two panels of a render are shown: side by side for parallel viewing (the classic image),
// exchanged for cross-eyed viewing, merged into one red-cyan anaglyph for glasses, one eye's picture
// alone, or the left eye's above the right eye's.
#pragma once

#include "NamedValues.h"

namespace dovrik {

enum class ViewMode { Parallel, Cross, Anaglyph, LeftEye, RightEye, OverUnder };

// As the settings file and dovrik-render's --view write them.
inline constexpr std::array<NamedValue<ViewMode>, 6> ViewModeNames{{
    {ViewMode::Parallel, "parallel"},
    {ViewMode::Cross, "cross"},
    {ViewMode::Anaglyph, "anaglyph"},
    {ViewMode::LeftEye, "left"},
    {ViewMode::RightEye, "right"},
    {ViewMode::OverUnder, "over-under"},
}};

} // namespace dovrik
