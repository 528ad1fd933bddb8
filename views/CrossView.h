// The pair for cross-eyed viewing: the same size, the left panel holding what the right panel
// holds in parallel and the other way round, the margins, the gap and the stripes unchanged.
#pragma once

#include "View.h"

namespace dovrik {

class CrossView final : public View {
public:
    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;
};

} // namespace dovrik
