// The whole image of a view painted the plain way, which the area painters, the bands and the
// preview are held to: the pair painted whole by PaintStereoPair, then the view made from it in one
// area through the view table.
#pragma once

#include "QtDrawingSurface.h"
#include "RenderJob.h"

#include <QImage>

namespace dovrik {

// Throws what PaintStereoPair throws; the surface then keeps its previous size and pixels. The size
// of a view that is not the pair's can be refused only for layout numbers outside their ranges
// (half typed), for want of memory, or with FrameTooSmallError for an eye larger than its frame; the
// surface then holds the parallel pair.
void paintView(const RenderJob& job, QtDrawingSurface& surface);

// The image paintView paints.
QImage viewImage(const RenderJob& job);

} // namespace dovrik
