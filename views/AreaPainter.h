// Views laid out once and painted an area at a time, in any thread: every image of the model, the
// preview's parts, the bands of a saved or exported file and the clipboard's, is painted here.
#pragma once

#include "PairLayout.h"
#include "QtDrawingSurface.h"
#include "RenderJob.h"
#include "RenderSettings.h"
#include "View.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

namespace dovrik {

// A view laid out, its size known, ready to be painted area by area. The layout holds every
// character it draws, so the plan keeps no text.
struct ViewPlan {
    RenderSettings settings;
    PairLayout layout;
    QSize size;
    // What the view worked out for the layout; shared by the plan's copies.
    std::shared_ptr<const ViewPreparation> prepared;
};

// Paints areas of planned views through the view table, each area with the pixels the whole view
// has there. One for each thread that paints: the fonts a surface draws with belong to the thread
// that made them.
class AreaPainter {
public:
    AreaPainter();

    // Lays the job out, measured in this painter's fonts. Refuses, with ImageSizeError, a view
    // whose whole image would be refused (the pair's size first, then the view's), and with
    // FrameTooSmallError a frame too small for its eye.
    ViewPlan layOut(const RenderJob& job);
    // The area of view (which must lie on it) alone, valid until the next call. Throws
    // ImageSizeError when the memory for the area is not there.
    const QImage& paint(const ViewPlan& view, const QRect& area);
    // The same area as an image the painter keeps no hold on, to be read on another thread.
    QImage paintApart(const ViewPlan& view, const QRect& area);
    // The area of a picture the size of the whole outline: white, with a black outline round a
    // rectangle of background that leaves out the last column and row.
    const QImage& paintOutline(QSize size, Color background, const QRect& area);
    // What the last paint painted; a white pixel before any.
    const QImage& painted() const { return surface_.image(); }

private:
    class LaidOutPair;

    // Paints the areas; the pieces of the pair that the views other than the pair's take from
    // elsewhere are painted on the second surface, made when first needed.
    QtDrawingSurface surface_{PixelSize{1, 1}};
    std::optional<QtDrawingSurface> pieces_;
};

} // namespace dovrik
