#include "CrossView.h"

#include "EyePicture.h"

#include <array>
#include <utility>
#include <vector>

namespace dovrik {

namespace {

struct PanelMove {
    QRect source;
    int target; // the column the source's first column goes to
};

// What fills the panel at left from the columns offset further on, as far as both lie on the pair.
PanelMove panelMove(QSize pair, std::int64_t left, std::int64_t width, std::int64_t offset)
{
    const QRect all(QPoint(), pair);
    const QRect target = pairColumns(pair, left, width, all);
    const QRect source = pairColumns(pair, target.x() + offset, target.width(), all);
    return {source, static_cast<int>(source.x() - offset)};
}

} // namespace

PixelSize CrossView::size(const PairGeometry& geometry, const RenderSettings&) const
{
    return geometry.pair;
}

// Only the panels move: the margins, the gap and the stripes, which stand at the same place in each
// panel, stay as the pair has them. Both pieces are taken before either is drawn, so panels that
// overlap (a negative gap) are read as the pair has them.
void CrossView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    pair.paintPair(area, target);
    struct Copy {
        PairPiece piece;
        QRect source;
        QPoint at;
    };
    const PairGeometry& geometry = pair.geometry();
    const QSize pairSize = qSize(geometry.pair);
    const std::int64_t offset = geometry.panelOffset();
    const std::array moves{panelMove(pairSize, geometry.leftPanel, geometry.panelWidth, offset),
                           panelMove(pairSize, geometry.rightPanel, geometry.panelWidth, -offset)};
    std::vector<Copy> copies;
    for (const PanelMove& move : moves) {
        const QRect shown = move.source.translated(move.target - move.source.x(), 0) & area;
        if (shown.isEmpty())
            continue;
        const QRect source = shown.translated(move.source.x() - move.target, 0);
        PairPiece piece = pair.piece(source);
        copies.push_back({std::move(piece), source, shown.topLeft() - area.topLeft()});
    }
    for (const Copy& copy : copies)
        target.drawImage(copy.at.x(), copy.at.y(), copy.piece.image,
                         copy.source.translated(-copy.piece.origin));
}

} // namespace dovrik
