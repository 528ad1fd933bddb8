// How the two panels of a render are shown: side by side for parallel viewing (the classic image),
// exchanged for cross-eyed viewing, merged into one red-cyan anaglyph for glasses, one eye's picture
// alone, the left eye's above the right eye's, both packed in frames for a 3D screen (the
// settings' FrameFormat), or one autostereogram for parallel or for cross-eyed viewing.
#pragma once

#include "NamedValues.h"

namespace dovrik {

enum class ViewMode {
    Parallel,
    Cross,
    Anaglyph,
    LeftEye,
    RightEye,
    OverUnder,
    Frame,
    Autostereogram,
    AutostereogramCross,
};

// As the settings file and dovrik-render's --view write them.
inline constexpr std::array<NamedValue<ViewMode>, 9> ViewModeNames{{
    {ViewMode::Parallel, "parallel"},
    {ViewMode::Cross, "cross"},
    {ViewMode::Anaglyph, "anaglyph"},
    {ViewMode::LeftEye, "left"},
    {ViewMode::RightEye, "right"},
    {ViewMode::OverUnder, "over-under"},
    {ViewMode::Frame, "frame"},
    {ViewMode::Autostereogram, "autostereogram"},
    {ViewMode::AutostereogramCross, "autostereogram-cross"},
}};

} // namespace dovrik
