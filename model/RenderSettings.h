// The settings one render reads, taken as a snapshot at its start: everything but the text, which
// RenderJob puts beside them; the settings file holds these alone. Plain C++.
#pragma once

#include "AnaglyphColors.h"
#include "Color.h"
#include "DepthSyntax.h"
#include "FontDescription.h"
#include "FramePacking.h"
#include "ViewMode.h"

#include <cstdint>

namespace dovrik {

// How long a wiggle GIF may show each picture: shorter than a screen's frame or two flickers, longer
// than two seconds no longer reads as one movement.
inline constexpr std::int32_t MinWiggleMs = 20;
inline constexpr std::int32_t MaxWiggleMs = 2000;

struct RenderSettings {
    FontDescription font;
    Color bgColor = Color::White;
    // The layout numbers are not range-checked here: while the user types, a number field may hold
    // any 32-bit value for a moment, and the render must cope with it.
    std::int32_t wordWrap = 140;
    std::int32_t lineSpace = 2;
    std::int32_t shift = 1;
    std::int32_t margin = 8;
    std::int32_t midSpace = 20;
    bool refPattern = false;
    Color refColor = Color::Silver;
    ViewMode viewMode = ViewMode::Parallel;
    // The colours of the anaglyph view.
    AnaglyphColors anaglyph = AnaglyphColors::RedCyan;
    // The frames of the frame view; always a size isFrameSize takes.
    FrameFormat frame;
    DepthSyntax depth = DepthSyntax::Marker;
    // How long a wiggle GIF shows each eye's picture, in milliseconds, from MinWiggleMs to
    // MaxWiggleMs.
    std::int32_t wiggleMs = 150;

    friend bool operator==(const RenderSettings&, const RenderSettings&) = default;
};

} // namespace dovrik
