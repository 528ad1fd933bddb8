// How a 3D television, a projector or a headset takes the two eyes' pictures in one frame: side by
// side or over-under, each eye at the frame's full size or squeezed to half of it.
#pragma once

#include "NamedValues.h"

#include <cstdint>

namespace dovrik {

enum class FramePacking { SideBySide, SideBySideHalf, OverUnder, OverUnderHalf };

// As dovrik-render's --packing and the settings file write them.
inline constexpr std::array<NamedValue<FramePacking>, 4> FramePackingNames{{
    {FramePacking::SideBySide, "sbs"},
    {FramePacking::SideBySideHalf, "sbs-half"},
    {FramePacking::OverUnder, "ou"},
    {FramePacking::OverUnderHalf, "ou-half"},
}};

// The frame one eye's picture is centred in, and how the two frames are packed.
struct FrameFormat {
    std::int32_t width = 1920;
    std::int32_t height = 1080;
    FramePacking packing = FramePacking::SideBySide;

    friend bool operator==(const FrameFormat&, const FrameFormat&) = default;
};

} // namespace dovrik
