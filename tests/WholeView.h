// The whole image of a view painted the plain way, which the area painters, the bands and the
// preview are held to: the pair painted whole by PaintStereoPair, then the view made from it in one
// area through the view table.
#pragma once

#include "QtDrawingSurface.h"
#include "RenderJob.h"
#include "View.h"

#include <QImage>

#include <memory>

namespace dovrik {

// The job's pair painted whole on a surface, which a view then replaces. Pieces share the pair's
// pixels, which the surface detaches from when a view draws on it.
class WholePair final : public PairSource {
public:
    // Throws what PaintStereoPair and the view's prepare throw.
    WholePair(const RenderJob& job, QtDrawingSurface& surface);

    const RenderSettings& settings() const override { return settings_; }
    const PairGeometry& geometry() const override { return layout_.geometry; }
    const PairLayout& layout() const override { return layout_; }
    const ViewPreparation* prepared() const override { return prepared_.get(); }
    PairPiece piece(const QRect&) override { return {pair_, QPoint()}; }
    // The views of the pair's shape are painted on the surface that holds the whole pair already.
    void paintPair(const QRect&, QtDrawingSurface&) override {}
    PairPiece levelScene(std::int8_t level, const QRect& area) override;

private:
    RenderSettings settings_;
    PairLayout layout_;
    QImage pair_;
    std::shared_ptr<const ViewPreparation> prepared_;
};

// Throws what PaintStereoPair throws; the surface then keeps its previous size and pixels. The size
// of a view that is not the pair's can be refused only for layout numbers outside their ranges
// (half typed), for want of memory, or with FrameTooSmallError for an eye larger than its frame; the
// surface then holds the parallel pair.
void paintView(const RenderJob& job, QtDrawingSurface& surface);

// The image paintView paints.
QImage viewImage(const RenderJob& job);

} // namespace dovrik
