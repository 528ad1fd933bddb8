// The eyes' pictures as they are, apart: the left eye's or the right eye's alone (the columns of
// the pair the anaglyph takes for that eye), or the left eye's above the right eye's.
#pragma once

#include "View.h"

namespace dovrik {

class OneEyeView final : public View {
public:
    // 0 for the left eye, 1 for the right.
    explicit OneEyeView(int eye) : eye_(eye) {}
    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;

private:
    int eye_;
};

class OverUnderView final : public View {
public:
    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;
};

} // namespace dovrik
