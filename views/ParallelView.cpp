/*
 * Hands the requested area of the pair straight to the surface, with no picture of its own.
 */
#include "ParallelView.h"

namespace dovrik {

PixelSize ParallelView::size(const PairGeometry& geometry, const RenderSettings&) const
{
    return geometry.pair;
}

void ParallelView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    pair.paintPair(area, target);
}

} // namespace dovrik
