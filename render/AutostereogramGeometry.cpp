#include "AutostereogramGeometry.h"

#include <algorithm>

namespace dovrik {

AutostereogramGeometry autostereogramGeometry(const PairGeometry& pair, const RenderSettings& settings)
{
    const std::int64_t period = settings.autostereogram.period;
    AutostereogramGeometry geometry;
    geometry.sceneLeft = period / 2;
    std::int64_t stripHeight = 0;
    if (settings.autostereogram.guides) {
        // Large enough to find at a glance beside a dot pattern of single pixels, small enough not
        // to be taken for the picture's content.
        geometry.guideRadius = std::max<std::int64_t>(2, period / 30);
        stripHeight = 6 * geometry.guideRadius;
        geometry.guideRow = 3 * geometry.guideRadius;
    }
    geometry.sceneTop = stripHeight;
    geometry.picture = {pair.singlePanel.width + period, pair.singlePanel.height + stripHeight};
    geometry.guideLeft = geometry.picture.width / 2 - period / 2;
    geometry.guideRight = geometry.guideLeft + period;
    return geometry;
}

double autostereogramSeparation(double level, const RenderSettings& settings, bool crossed)
{
    const double step = 2.0 * settings.shift * level;
    return crossed ? settings.autostereogram.period + step : settings.autostereogram.period - step;
}

} // namespace dovrik
