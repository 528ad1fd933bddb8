// The image a render shows in the settings' view mode, painted on the Qt surface. Every view of the
// model (the preview, the window's save, export, the clipboard, dovrik-render) paints through here.
#pragma once

#include "RenderSettings.h"

#include <QImage>

namespace dovrik {

class QtDrawingSurface;

// Parallel: the pair as PaintStereoPair paints it. Cross: the same size, the left panel holding what
// the right panel holds in parallel and vice versa, stripes and margins unchanged. Anaglyph: one
// panel-sized image (2 × margin + wordWrap wide, the pair's height), red from the left-eye panel,
// green and blue from the right-eye panel, each reduced to its luminance (ITU-R BT.601) first.
// Throws what PaintStereoPair throws; the surface then keeps its previous size and pixels. The
// anaglyph's own size, smaller than the pair's, can be refused only for layout numbers outside their
// ranges (half typed) or for want of memory; the surface then holds the parallel pair.
void paintView(const RenderSettings& settings, QtDrawingSurface& surface);

// The image of settings in their view mode, for the clipboard.
QImage viewImage(const RenderSettings& settings);

} // namespace dovrik
