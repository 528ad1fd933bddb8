// The image a render shows in the settings' view mode, painted on the Qt surface. Every view of the
// model paints through here: the preview a part at a time, the window's save, export, the clipboard
// and dovrik-render whole.
#pragma once

#include "QtDrawingSurface.h"
#include "RenderJob.h"
#include "RenderSettings.h"
#include "StereoLayout.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <optional>

namespace dovrik {

// Parallel: the pair as PaintStereoPair paints it. Cross: the same size, the left panel holding what
// the right panel holds in parallel and vice versa, stripes and margins unchanged. Anaglyph: one
// panel with its two margins (the geometry's singlePanel), each eye's panel reduced to its luminance
// (ITU-R BT.601) and filling the channels its colour has: red-cyan takes red from the left eye,
// green and blue from the right eye; green-magenta green from the left eye; amber-blue red and green
// from the left eye. Left and right
// eye: the same columns of the pair the anaglyph takes for that eye, as they are. Over-under: the
// left eye's picture above the right eye's. Frame: both eyes' pictures in the settings' frames, as
// packedFrameArea packs them.
// Throws what PaintStereoPair throws; the surface then keeps its previous size and pixels. The
// size of a view that is not the pair's can be refused only for layout numbers outside their ranges
// (half typed), for want of memory, or with FrameTooSmallError for an eye larger than its frame; the
// surface then holds the parallel pair.
void paintView(const RenderJob& job, QtDrawingSurface& surface);

// The image of the job in its view mode, for the clipboard.
QImage viewImage(const RenderJob& job);

// A view laid out once, whose areas are painted afterwards, in any thread.
struct ViewLayout {
    RenderSettings settings;
    StereoLayout layout;
    QSize size;
};

// Paints areas of laid-out views, each area with pixels equal to those of paintView's image there.
// One for each thread that paints: the fonts a surface draws with belong to the thread that made
// them.
class AreaPainter {
public:
    AreaPainter();

    // Lays the job out, measured in this painter's fonts. Refuses, with the ImageSizeError that
    // paintView would throw, a view whose whole image would be refused (the pair's size first, then
    // the view's), and with FrameTooSmallError a frame too small for its eye.
    ViewLayout layOut(const RenderJob& job);
    // The area of view (which must lie on it) alone, valid until the next call. Throws
    // ImageSizeError when the memory for the area is not there.
    const QImage& paint(const ViewLayout& view, const QRect& area);
    // The area of a picture the size of the whole outline: white, with a black outline round a
    // rectangle of background that leaves out the last column and row.
    const QImage& paintOutline(QSize size, Color background, const QRect& area);
    // What the last paint painted; a white pixel before any.
    const QImage& painted() const { return surface_.image(); }

private:
    QImage paintPairPiece(const ViewLayout& view, const QRect& area);

    // Paints the areas; the pieces of the pair that the views other than the pair's take from
    // elsewhere are painted on the second surface, made when first needed.
    QtDrawingSurface surface_{PixelSize{1, 1}};
    std::optional<QtDrawingSurface> pieces_;
};

// A view laid out once per change and painted only where it is looked at, so that what a change
// costs does not grow with the image: the preview of a long text. Its pixels equal those of
// paintView's image, area for area. It keeps one painted part, which it hands out again while that
// part covers what is asked for.
class LaidOutView {
public:
    struct Part {
        const QImage& image;
        // The view's pixel that is the image's first.
        QPoint origin;
    };

    LaidOutView();

    // A picture to show before anything is laid out: AreaPainter's outline.
    void showFrame(QSize size, Color background);
    // Takes the job as the view to show, or refuses it as AreaPainter::layOut does; the view then
    // shows what it showed before.
    void layOut(const RenderJob& job);
    QSize size() const { return size_; }
    // A painted part holding at least needed (as far as it lies on the view). When the part kept
    // does not, paints wanted (cut to the view) together with needed. Valid until the next call.
    // Throws ImageSizeError when the memory for the part is not there.
    Part part(const QRect& needed, const QRect& wanted);

private:
    struct Frame {
        QSize size;
        Color background;
    };

    AreaPainter painter_;
    std::optional<ViewLayout> layout_;
    std::optional<Frame> frame_;
    QSize size_;
    QRect painted_;
};

} // namespace dovrik
