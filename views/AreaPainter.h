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

#include <array>
#include <stdexcept>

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
    // For a transparent page, the same view on a black and on a white page, whose difference is the
    // coverage of everything that is not the page; none otherwise.
    std::shared_ptr<const std::array<ViewPlan, 2>> onBlackAndWhite;
};

// A view that mixes the two eyes' colours into one pixel (the anaglyph) has no page to leave out.
class TransparentViewError : public std::runtime_error {
public:
    TransparentViewError() : std::runtime_error("a transparent page in a view that mixes the eyes' colours")
    {
    }
};

// Paints areas of planned views through the view table, each area with the pixels the whole view
// has there. One for each thread that paints: the fonts a surface draws with belong to the thread
// that made them.
class AreaPainter {
public:
    AreaPainter();

    // Lays the job out, measured in this painter's fonts. Refuses, with ImageSizeError, a view
    // whose whole image would be refused (the pair's size first, then the view's), with
    // FrameTooSmallError a frame too small for its eye, and with TransparentViewError a transparent
    // page in the anaglyph.
    ViewPlan layOut(const RenderJob& job);
    // The area of view (which must lie on it) alone, valid until the next call: 32-bit RGB, or, for
    // a transparent page, ARGB whose page is transparent and whose other pixels have the alpha of
    // their coverage (not premultiplied). Throws ImageSizeError when the memory for the area is not
    // there.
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
    // Paints a transparent page's view on its black and its white page and takes the difference.
    void paintMatted(const ViewPlan& view, const QRect& area);

    // Paints the areas; the pieces of the pair that the views other than the pair's take from
    // elsewhere are painted on the second surface, made when first needed.
    QtDrawingSurface surface_{PixelSize{1, 1}};
    std::optional<QtDrawingSurface> pieces_;
};

} // namespace dovrik
