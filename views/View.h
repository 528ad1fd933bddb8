// What every view gives: the size of its image and the pixels of any area of it, made from the
// stereo pair's pixels. Each view is a file of its own behind this interface; ViewTable lists them.
#pragma once

#include "PairLayout.h"
#include "QtDrawingSurface.h"
#include "RenderSettings.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <memory>
#include <vector>

namespace dovrik {

// Pixels of the pair: a piece of it painted when asked for, or the whole painted pair.
struct PairPiece {
    QImage image;
    // The pair's pixel that is the image's first.
    QPoint origin;
};

// What a view works out once for a layout, before any of it is painted, and every area it paints
// then reads: a pattern taken from its file, say, so that every band has the same one.
class ViewPreparation {
public:
    virtual ~ViewPreparation() = default;
};

// The pair a view is made from, laid out and painted on request.
class PairSource {
public:
    virtual ~PairSource() = default;
    virtual const RenderSettings& settings() const = 0;
    virtual const PairGeometry& geometry() const = 0;
    // Every character of the pair where the layout put it.
    virtual const PairLayout& layout() const = 0;
    // What the view's prepare gave for this layout; null when it gave nothing.
    virtual const ViewPreparation* prepared() const = 0;
    // A piece that holds at least area (which lies on the pair), painted apart from any target.
    virtual PairPiece piece(const QRect& area) = 0;
    // Makes target the pair's pixels of area, sized to area.
    virtual void paintPair(const QRect& area, QtDrawingSurface& target) = 0;
    // The characters of level alone over area, each at its pen in the left panel with no
    // displacement, in black on white (paintLevelScene): how much of each pixel their ink covers.
    virtual PairPiece levelScene(std::int8_t level, const QRect& area) = 0;
};

// What a file format may know of a view's pixels before any of them is painted.
struct ViewPixels {
    // Every colour they can take, in a fixed order, when the view knows them and they are few
    // enough for a palette (at most 256); empty otherwise.
    std::vector<QRgb> colours;
    // Whether they are dots that repeat one period apart: compressed with less effort, since zlib's
    // longer searches find next to nothing more in them.
    bool periodicDots = false;
};

class View {
public:
    virtual ~View() = default;
    // The size of the image, exact in 64 bits. A view that cannot be shown for these settings
    // throws its own error (FrameTooSmallError for an eye larger than its frame).
    virtual PixelSize size(const PairGeometry& geometry, const RenderSettings& settings) const = 0;
    // Makes target the view's pixels over area (which lies on the view), sized to area. Throws
    // std::bad_alloc when the memory for the pixels is not there.
    virtual void paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const = 0;
    // The view's pixel where its text begins, near enough: what the preview shows first of a view
    // much larger than the text. The top left corner but in a frame for a 3D screen, whose corner is
    // its page.
    virtual QPoint textStart(const PairGeometry&, const RenderSettings&) const { return {}; }
    // Called once the layout is done and its size checked, in the thread that laid it out. Throws
    // the view's own errors (a pattern file that cannot be read).
    virtual std::shared_ptr<const ViewPreparation> prepare(const PairLayout&, const RenderSettings&) const
    {
        return nullptr;
    }
    // What is known of the pixels before painting, given what prepare gave.
    virtual ViewPixels pixels(const ViewPreparation*) const { return {}; }
};

// A view's sizes in the toolkit's terms; every size a view gives has passed checkImageSize.
inline QSize qSize(PixelSize size)
{
    return QSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

} // namespace dovrik
