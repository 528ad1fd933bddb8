// The settings one render reads, taken as a snapshot at its start: everything but the text, which
// RenderJob puts beside them; the settings file holds these alone. Plain C++.
#pragma once

#include "AnaglyphColors.h"
#include "AnaglyphMethod.h"
#include "AutostereogramSettings.h"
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

// The print widths the settings take, in millimetres: from a card to a poster.
inline constexpr std::int32_t MinPrintWidthMm = 10;
inline constexpr std::int32_t MaxPrintWidthMm = 5000;

struct RenderSettings {
    FontDescription font;
    // The colour of the page the text is drawn on (the settings file's BGColor).
    Color pageColor = Color::White;
    // The layout numbers are not range-checked here: while the user types, a number field may hold
    // any 32-bit value for a moment, and the render must cope with it. Each is named as the settings
    // file's key names it, where that differs.
    // The width of each panel, at which lines wrap (WordWrap).
    std::int32_t panelWidth = 140;
    // The pixels between one line and the next.
    std::int32_t lineSpace = 2;
    // How far each depth level moves a character.
    std::int32_t shift = 1;
    // The border round the panels: from the pair's edges to the text, above the first line and
    // below the last.
    std::int32_t margin = 8;
    // Between the two panels (MidSpace).
    std::int32_t panelGap = 20;
    // The reference stripes that help the eyes fuse the pair (RefPattern), and their colour
    // (RefColor).
    bool referenceStripes = false;
    Color stripeColor = Color::Silver;
    ViewMode viewMode = ViewMode::Parallel;
    // The colours of the anaglyph view.
    AnaglyphColors anaglyph = AnaglyphColors::RedCyan;
    // How the anaglyph makes its colours from the eyes'.
    AnaglyphMethod anaglyphMethod = AnaglyphMethod::Grey;
    // The frames of the frame view; always a size isFrameSize takes.
    FrameFormat frame;
    // The frame view with the eyes exchanged, in every packing: for a screen that takes them the
    // other way round (SwapEyes).
    bool swapEyes = false;
    DepthSyntax depth = DepthSyntax::Marker;
    // How long a wiggle GIF shows each eye's picture, in milliseconds, from MinWiggleMs to
    // MaxWiggleMs.
    std::int32_t wiggleMs = 150;
    // The page left transparent in the files that hold transparency (PNG), the text's antialiasing
    // kept as its coverage, so that the picture lies over any background (Transparent).
    bool transparent = false;
    // How wide, in millimetres, a written file's picture prints: its density is chosen so (PrintWidth);
    // 0 for the density of the pixels per inch its font sizes were taken at.
    std::int32_t printWidthMm = 0;
    // The autostereogram views' own settings.
    AutostereogramSettings autostereogram;

    friend bool operator==(const RenderSettings&, const RenderSettings&) = default;
};

} // namespace dovrik
