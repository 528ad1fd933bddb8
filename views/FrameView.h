// Both eyes' pictures in the settings' frames for a 3D screen, as packedFrameArea packs them: each
// eye enlarged by the largest whole factor its frame holds and centred, the frames side by side or
// over-under, at full size or squeezed to half, or interleaved in one frame; the left eye first, or
// the right eye with the settings' swapEyes.
#pragma once

#include "View.h"

namespace dovrik {

class FrameView final : public View {
public:
    // Throws FrameTooSmallError for an eye larger than its frame.
    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;
    // Where the left eye's first line begins.
    QPoint textStart(const PairGeometry& geometry, const RenderSettings& settings) const override;
};

} // namespace dovrik
