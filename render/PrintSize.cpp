/*
 * Turns image widths into print densities, and scales the distance between matching points by
 * paper width over image width, so no density is needed there.
 */
#include "PrintSize.h"

#include <algorithm>
#include <cmath>

namespace dovrik {

namespace {

constexpr double MmPerInch = 25.4;

} // namespace

std::int32_t printPixelsPerInch(std::int64_t width, std::int32_t mm)
{
    // A width of 0 or less counts as 1 mm; 3000 pixels over 254 mm give 300.
    const double perInch = static_cast<double>(width) * MmPerInch / std::max(mm, 1);
    return static_cast<std::int32_t>(std::clamp(std::llround(perInch), 1LL, 1LL << 30));
}

std::optional<double> printedSeparationMm(const RenderSettings& settings)
{
    if (settings.printWidthMm <= 0)
        return std::nullopt;
    const PairGeometry geometry = pairGeometry(settings, 1);
    double pixels = 0;
    switch (settings.viewMode) {
    case ViewMode::Parallel:
        pixels = static_cast<double>(geometry.panelOffset());
        break;
    case ViewMode::Autostereogram:
        pixels = settings.autostereogram.period;
        break;
    case ViewMode::Cross:
    case ViewMode::Anaglyph:
    case ViewMode::LeftEye:
    case ViewMode::RightEye:
    case ViewMode::OverUnder:
    case ViewMode::Frame:
    case ViewMode::AutostereogramCross:
        return std::nullopt;
    }
    // Frame views have returned by now, so FrameTooSmallError cannot arise here.
    const std::int64_t width = viewSize(geometry, settings).width;
    // 400 of 1000 pixels printed 200 mm wide lie 80 mm apart.
    return pixels * settings.printWidthMm / static_cast<double>(std::max<std::int64_t>(width, 1));
}

} // namespace dovrik
