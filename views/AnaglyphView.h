// One picture for coloured glasses: one panel with its two margins (the geometry's singlePanel),
// made of both eyes' pictures by the settings' method. The left eye's filter passes red for red-cyan,
// green for green-magenta, red and green for amber-blue; the right eye's the other channels.
// - Grey: each eye's luminance (ITU-R BT.601) fills its filter's channels.
// - Half colour: the left eye's luminance fills its channels, the right eye's own colours the others.
// - Colour: each eye's own channels.
// - Dubois: each output channel a weighted sum of both eyes' linear-light channels, with the
//   matrices Eric Dubois derived by least-squares projection for each kind of glasses, clamped and
//   encoded in sRGB again (AnaglyphMatrices).
#pragma once

#include "View.h"

namespace dovrik {

class AnaglyphView final : public View {
public:
    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;
};

} // namespace dovrik
