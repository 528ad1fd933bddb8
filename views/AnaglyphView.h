// One picture for coloured glasses: one panel with its two margins (the geometry's singlePanel),
// each eye's picture reduced to its luminance (ITU-R BT.601) and filling the channels its colour
// has: red-cyan takes red from the left eye, green and blue from the right eye; green-magenta green
// from the left eye; amber-blue red and green from the left eye.
#pragma once

#include "View.h"

namespace dovrik {

class AnaglyphView final : public View {
public:
    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;
};

} // namespace dovrik
