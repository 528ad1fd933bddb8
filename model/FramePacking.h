// How a 3D television, a projector or a headset takes the two eyes' pictures in one frame: side by
// side or over-under, each eye at the frame's full size or squeezed to half of it, or interleaved in
// one frame by rows (passive 3D monitors), by columns or as a checkerboard (DLP projectors and
// televisions). Plain C++.
#pragma once

#include "NamedValues.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dovrik {

enum class FramePacking { SideBySide, SideBySideHalf, OverUnder, OverUnderHalf, Rows, Columns, Checkerboard };

// As dovrik-render's --packing and the settings file write them.
inline constexpr std::array<NamedValue<FramePacking>, 7> FramePackingNames{{
    {FramePacking::SideBySide, "sbs"},
    {FramePacking::SideBySideHalf, "sbs-half"},
    {FramePacking::OverUnder, "ou"},
    {FramePacking::OverUnderHalf, "ou-half"},
    {FramePacking::Rows, "rows"},
    {FramePacking::Columns, "columns"},
    {FramePacking::Checkerboard, "checkerboard"},
}};

struct FrameSize {
    std::int32_t width = 1920;
    std::int32_t height = 1080;

    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// The frame one eye's picture is centred in, and how the two frames are packed.
struct FrameFormat {
    FrameSize size;
    FramePacking packing = FramePacking::SideBySide;

    friend bool operator==(const FrameFormat&, const FrameFormat&) = default;
};

// Screens come in even sizes, and a half packing halves one side: an even side halves without a
// remainder, so the two squeezed eyes make exactly one frame.
constexpr bool isFrameSize(FrameSize size)
{
    return size.width >= 2 && size.height >= 2 && size.width % 2 == 0 && size.height % 2 == 0;
}

// "1920x1080" (x in either case); nothing for any other text or a size isFrameSize refuses.
std::optional<FrameSize> frameSizeFromText(std::string_view text);
std::string frameSizeText(FrameSize size);

} // namespace dovrik
