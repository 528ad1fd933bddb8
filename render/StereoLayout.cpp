#include "StereoLayout.h"

#include "LineLayout.h"
#include "WrappingMath.h"

#include <cstdlib>

namespace dovrik {

StereoLayout layOutStereoPair(const RenderSettings& settings, DrawingSurface& surface)
{
    StereoLayout layout;
    layout.chars.reserve(settings.text.size());
    layout.lineStarts.push_back(0);
    // The depth state runs on across line ends, so a raised run that the layout broke over two lines
    // stays raised on the second.
    bool raised = false;
    std::int32_t pen = 0;
    walkLines(
        settings.text, settings.wordWrap, surface,
        [&] {
            layout.lineStarts.push_back(layout.chars.size());
            pen = 0;
        },
        [&](char32_t ch, std::int32_t width) {
            if (ch == DepthMarker) {
                raised = !raised;
                return;
            }
            // The displacement applies where a copy is drawn, never to the pen, so a raised run
            // pushes nothing after it.
            layout.chars.push_back({ch, pen, raised});
            pen = wrapAdd(pen, width);
        });

    const auto lineCount = static_cast<std::int64_t>(layout.lineStarts.size());
    const std::int64_t pitch = std::abs(std::int64_t{settings.font.height});
    const std::int64_t margins = 2 * std::int64_t{settings.margin};
    layout.size = {margins + 2 * std::int64_t{settings.wordWrap} + settings.midSpace,
                   lineCount * pitch + margins + (lineCount - 1) * settings.lineSpace};
    return layout;
}

} // namespace dovrik
