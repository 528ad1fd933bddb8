// Where the parts of an autostereogram stand: the one place that knows its size, where the text's
// scene lies in it and where the guide dots go. Plain C++.
#pragma once

#include "PairLayout.h"
#include "PixelSize.h"
#include "RenderSettings.h"

#include <cstdint>

namespace dovrik {

// The picture is the text's scene, one panel with its margins as one eye sees it (the pair's
// singlePanel), widened by one period, half of it on either side, so that every point of the page
// finds its partner within the picture; above it, with the guides on, a strip that holds them.
struct AutostereogramGeometry {
    PixelSize picture;
    // The picture's column and row of the scene's first pixel.
    std::int64_t sceneLeft = 0;
    std::int64_t sceneTop = 0;
    // The guide dots: their radius, their centres' row and columns; a radius of 0 without guides.
    std::int64_t guideRadius = 0;
    std::int64_t guideRow = 0;
    std::int64_t guideLeft = 0;
    std::int64_t guideRight = 0;

    friend bool operator==(const AutostereogramGeometry&, const AutostereogramGeometry&) = default;
};

AutostereogramGeometry autostereogramGeometry(const PairGeometry& pair, const RenderSettings& settings);

// How many pixels apart the two points that show level are, for parallel or for cross-eyed viewing:
// the pair's own disparity at that level (twice the level's displacement), taken from the period,
// so that a text shows the same depths in the pair and in its autostereogram.
double autostereogramSeparation(double level, const RenderSettings& settings, bool crossed);

} // namespace dovrik
