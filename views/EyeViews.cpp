/*
 * Shows the eyes' pictures unpacked, each taken from the pair through eyePicture. One view hands
 * over a single eye's image as it is; the other copies both into one image, splitting the
 * requested area where the halves meet.
 */
#include "EyeViews.h"

#include "EyePicture.h"
#include "PixelBlock.h"

#include <QPainter>

namespace dovrik {

PixelSize OneEyeView::size(const PairGeometry& geometry, const RenderSettings&) const
{
    return geometry.singlePanel;
}

void OneEyeView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    target.adoptImage(eyePicture(pair, eye_, area));
}

PixelSize OverUnderView::size(const PairGeometry& geometry, const RenderSettings&) const
{
    return {geometry.singlePanel.width, 2 * geometry.singlePanel.height};
}

void OverUnderView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    QImage view = newRgb32Image(area.size());
    {
        // The inner block ends the painting before the image is moved away.
        QPainter painter(&view);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        const int eyeHeight = static_cast<int>(pair.geometry().pair.height);
        for (int eye = 0; eye < 2; ++eye) {
            const int top = eye * eyeHeight;
            // With eyes 100 rows high, an area of rows 80 to 129 takes rows 80 to 99 of eye 0 and
            // rows 0 to 29 of eye 1.
            const QRect rows = area & QRect(area.x(), top, area.width(), eyeHeight);
            if (!rows.isEmpty())
                painter.drawImage(rows.topLeft() - area.topLeft(),
                                  eyePicture(pair, eye, rows.translated(0, -top)));
        }
    }
    target.adoptImage(std::move(view));
}

} // namespace dovrik
