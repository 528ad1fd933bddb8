// Pictures printed at a chosen width: the density that prints them so, and whether a pair printed at
// a density can still be fused by eyes looking in parallel, which cannot diverge. Plain C++.
#pragma once

#include "PairLayout.h"
#include "RenderSettings.h"

#include <cstdint>
#include <optional>

namespace dovrik {

// How far apart most adults' eyes are: corresponding points printed farther apart than this cannot
// be fused by looking in parallel.
inline constexpr double EyeSeparationMm = 65;

// The pixels per inch that print width pixels mm millimetres wide, to the nearest whole one, at
// least 1, as the files' density fields count them.
std::int32_t printPixelsPerInch(std::int64_t width, std::int32_t mm);

// How far apart on paper, in millimetres, the page's corresponding points lie when the picture of a
// view seen in parallel (the parallel pair, the parallel autostereogram) prints at the settings'
// print width; nothing without a print width and for the other views, which are seen cross-eyed,
// through glasses or on a screen. Both widths follow from the settings alone, whatever the text.
std::optional<double> printedSeparationMm(const RenderSettings& settings);

} // namespace dovrik
