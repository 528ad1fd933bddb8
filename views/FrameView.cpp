#include "FrameView.h"

#include "EyeFrame.h"
#include "EyePicture.h"
#include "PackedFrame.h"
#include "SystemColors.h"

namespace dovrik {

PixelSize FrameView::size(const PairGeometry& geometry, const RenderSettings& settings) const
{
    // An eye of no pixels (layout numbers half typed) is refused as the size it is, by the size
    // check every view's size goes through.
    const PixelSize eye = geometry.singlePanel;
    if (eye.width < 1 || eye.height < 1)
        return eye;
    placeEye(eye, {settings.frame.size.width, settings.frame.size.height});
    return packedSize(settings.frame);
}

void FrameView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    const RenderSettings& settings = pair.settings();
    const int first = settings.swapEyes ? 1 : 0;
    target.adoptImage(packedFrameArea(
        settings.frame, qSize(pair.geometry().singlePanel), resolveColor(settings.pageColor), area,
        [&pair, first](const QRect& eyeArea) { return eyePicture(pair, first, eyeArea); },
        [&pair, first](const QRect& eyeArea) { return eyePicture(pair, 1 - first, eyeArea); }));
}

QPoint FrameView::textStart(const PairGeometry& geometry, const RenderSettings& settings) const
{
    // The first line's top at the left panel's first column, in the left eye's picture.
    FramePoint start = leftEyePointInFrames(settings.frame, geometry.singlePanel,
                                            {geometry.leftPanel, geometry.firstLineTop});
    if (settings.swapEyes) {
        // The left eye's picture is in the second frame.
        const PackedEyeFrame first = packedEyeFrame(settings.frame, 0);
        const PackedEyeFrame second = packedEyeFrame(settings.frame, 1);
        start = {start.x + second.left - first.left, start.y + second.top - first.top};
    }
    return {static_cast<int>(start.x), static_cast<int>(start.y)};
}

} // namespace dovrik
