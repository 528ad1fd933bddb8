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
    target.adoptImage(packedFrameArea(
        settings.frame, qSize(pair.geometry().singlePanel), resolveColor(settings.pageColor), area,
        [&pair](const QRect& eyeArea) { return eyePicture(pair, 0, eyeArea); },
        [&pair](const QRect& eyeArea) { return eyePicture(pair, 1, eyeArea); }));
}

QPoint FrameView::textStart(const PairGeometry& geometry, const RenderSettings& settings) const
{
    // The first line's top at the left panel's first column, in the left eye's picture.
    const FramePoint start = leftEyePointInFrames(settings.frame, geometry.singlePanel,
                                                  {geometry.leftPanel, geometry.firstLineTop});
    return {static_cast<int>(start.x), static_cast<int>(start.y)};
}

} // namespace dovrik
