#include "PairLayout.h"

#include "AutostereogramGeometry.h"
#include "EyeFrame.h"
#include "LineLayout.h"
#include "WrappingMath.h"

#include <cstdlib>

namespace dovrik {

PairGeometry pairGeometry(const RenderSettings& settings, std::int64_t lineCount)
{
    const std::int64_t margin = settings.margin;
    const std::int64_t panelWidth = settings.panelWidth;
    const std::int64_t pitch = std::abs(std::int64_t{settings.font.height});
    PairGeometry geometry;
    geometry.panelWidth = panelWidth;
    geometry.leftPanel = margin;
    geometry.rightPanel = margin + panelWidth + settings.panelGap;
    geometry.firstLineTop = margin;
    geometry.lineStep = pitch + settings.lineSpace;
    const std::int64_t height = lineCount * pitch + 2 * margin + (lineCount - 1) * settings.lineSpace;
    geometry.pair = {geometry.rightPanel + panelWidth + margin, height};
    geometry.singlePanel = {2 * margin + panelWidth, height};
    return geometry;
}

std::int32_t depthDisplacement(std::int32_t level, std::int32_t shift)
{
    return wrapTo32(std::int64_t{level} * shift);
}

PixelSize viewSize(const PairGeometry& geometry, const RenderSettings& settings)
{
    switch (settings.viewMode) {
    case ViewMode::Parallel:
    case ViewMode::Cross:
        break;
    case ViewMode::Anaglyph:
    case ViewMode::LeftEye:
    case ViewMode::RightEye:
        return geometry.singlePanel;
    case ViewMode::OverUnder:
        return {geometry.singlePanel.width, 2 * geometry.singlePanel.height};
    case ViewMode::Frame: {
        // An eye of no pixels (layout numbers half typed) is refused as the size it is, by the
        // size check every view's size goes through.
        const PixelSize eye = geometry.singlePanel;
        if (eye.width < 1 || eye.height < 1)
            return eye;
        placeEye(eye, {settings.frame.size.width, settings.frame.size.height});
        return packedSize(settings.frame);
    }
    case ViewMode::Autostereogram:
    case ViewMode::AutostereogramCross:
        return autostereogramGeometry(geometry, settings).picture;
    }
    return geometry.pair;
}

PairLayout layOutStereoPair(const std::u32string& text, const RenderSettings& settings,
                              DrawingSurface& surface)
{
    PairLayout layout;
    layout.chars.reserve(text.size());
    layout.lineStarts.push_back(0);
    // The level runs on across line ends, so a raised run that the layout broke over two lines stays
    // raised on the second.
    std::int32_t level = 0;
    std::int32_t pen = 0;
    walkLines(
        text, settings.depth, settings.panelWidth, surface,
        [&] {
            layout.lineStarts.push_back(layout.chars.size());
            pen = 0;
        },
        [&](char32_t ch, std::int32_t width) {
            // The displacement applies where a copy is drawn, never to the pen, so a raised run
            // pushes nothing after it.
            layout.chars.push_back({ch, pen, static_cast<std::int8_t>(level)});
            pen = wrapAdd(pen, width);
        },
        [&](DepthMark mark) { level = levelAfter(level, mark); });

    layout.geometry = pairGeometry(settings, static_cast<std::int64_t>(layout.lineStarts.size()));
    return layout;
}

} // namespace dovrik
