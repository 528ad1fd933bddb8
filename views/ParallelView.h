// The pair as PaintStereoPair paints it, the left eye's panel on the left: for parallel viewing.
#pragma once

#include "View.h"

namespace dovrik {

class ParallelView final : public View {
public:
    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;
};

} // namespace dovrik
