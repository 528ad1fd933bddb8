/*
 * Paints a job's stereo pair on the surface and keeps it as an image, from which the view chosen
 * in the settings then draws over the same surface.
 */
#include "WholeView.h"

#include "PaintStereoPair.h"
#include "ViewTable.h"

#include <new>

namespace dovrik {

WholePair::WholePair(const RenderJob& job, QtDrawingSurface& surface) : settings_(job.settings)
{
    PaintStereoPair(*job.text, settings_, surface);
    layout_ = layOutStereoPair(*job.text, settings_, surface);
    pair_ = surface.image();
    prepared_ = viewRow(settings_.viewMode).view.prepare(layout_, settings_);
}

// The ink is black whatever the font's colour. The scene is only as large as the area, whose
// corner goes along to place it: with an area at (40, 10), scene pixel (0, 0) is pair pixel (40,
// 10).
PairPiece WholePair::levelScene(std::int8_t level, const QRect& area)
{
    QtDrawingSurface scene(PixelSize{area.width(), area.height()});
    FontDescription ink = settings_.font;
    ink.color = Color::Black;
    scene.setFont(ink);
    paintLevelScene(layout_, level, {area.x(), area.y(), area.width(), area.height()}, scene);
    return {scene.takeImage(), area.topLeft()};
}

void paintView(const RenderJob& job, QtDrawingSurface& surface)
{
    WholePair pair(job, surface);
    const RenderSettings& settings = job.settings;
    const View& view = viewRow(settings.viewMode).view;
    const PixelSize size = view.size(pair.geometry(), settings);
    try {
        if (size != pair.geometry().pair)
            checkImageSize(size);
        view.paint(pair, QRect(QPoint(), qSize(size)), surface);
    } catch (const std::bad_alloc&) {
        // The pair is built before the try, so only a shortage in the view's own step is reported
        // with the view's size.
        throw ImageSizeError(size, ImageSizeError::Kind::NoMemory);
    }
}

QImage viewImage(const RenderJob& job)
{
    QtDrawingSurface surface({1, 1});
    paintView(job, surface);
    return surface.image();
}

} // namespace dovrik
