// One picture that shows the text in depth without glasses, for parallel or for cross-eyed viewing:
// a random-dot (or patterned) autostereogram whose depth is the text's own, each character at its
// level and the page at level 0, a level as deep as it is in the pair. Each row is linked from the
// middle outwards with hidden-surface removal, in subpixels so that the antialiased edges of the
// glyphs give depth steps smaller than a pixel (StereogramLinks); rows are independent, so the
// picture paints in bands like every view.
#pragma once

#include "View.h"

namespace dovrik {

class AutostereogramView final : public View {
public:
    explicit AutostereogramView(bool crossed) : crossed_(crossed) {}

    PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const override;
    void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const override;
    // Reads the pattern file. Throws PatternFileError.
    std::shared_ptr<const ViewPreparation> prepare(const PairLayout& layout,
                                                   const RenderSettings& settings) const override;
    // Random dots take a known palette; every autostereogram is dots a period apart.
    ViewPixels pixels(const ViewPreparation* prepared) const override;

private:
    bool crossed_;
};

} // namespace dovrik
