#include "StereoView.h"

#include "PackedFrame.h"
#include "PaintStereoPair.h"
#include "PixelBlock.h"
#include "SystemColors.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace dovrik {

namespace {

QSize qSize(PixelSize size)
{
    return QSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

// The columns [left, left + width) of the rows of area, cut to the pair.
QRect columns(QSize pair, std::int64_t left, std::int64_t width, const QRect& rows)
{
    const std::int64_t from = std::clamp<std::int64_t>(left, 0, pair.width());
    const std::int64_t to = std::clamp<std::int64_t>(left + width, from, pair.width());
    return QRect(static_cast<int>(from), rows.y(), static_cast<int>(to - from), rows.height()) &
           QRect(QPoint(), pair);
}

// Pixels of the pair: the whole painted pair, or a piece of it painted when asked for.
struct PairPiece {
    QImage image;
    // The pair's pixel that is the image's first.
    QPoint origin;
};
// Hands out a piece that holds at least the given area of the pair.
using PairPieces = std::function<PairPiece(const QRect&)>;

struct PanelMove {
    QRect source;
    int target; // the column the source's first column goes to
};

// What fills the panel at left from the columns offset further on, as far as both lie on the pair.
PanelMove panelMove(QSize pair, std::int64_t left, std::int64_t width, std::int64_t offset)
{
    const QRect all(QPoint(), pair);
    const QRect target = columns(pair, left, width, all);
    const QRect source = columns(pair, target.x() + offset, target.width(), all);
    return {source, static_cast<int>(source.x() - offset)};
}

// Every view starts from the pair as PaintStereoPair paints it, whose left panel is the left eye's.
// Only the panels move: the margins, the gap and the stripes, which stand at the same place in
// each panel, stay as they are. The surface holds the pair's pixels of area, the view's area, with
// area's first pixel at its (0, 0). Both pieces are taken before either is painted: panels that
// overlap (a negative gap) are read as the pair has them, as is a pair read from the surface itself.
void exchangePanels(const PairGeometry& geometry, const QRect& area, const PairPieces& pieceOf,
                    QtDrawingSurface& surface)
{
    struct Copy {
        PairPiece piece;
        QRect source;
        QPoint at;
    };
    const QSize pair = qSize(geometry.pair);
    const std::int64_t offset = geometry.panelOffset();
    const std::array moves{panelMove(pair, geometry.leftPanel, geometry.panelWidth, offset),
                           panelMove(pair, geometry.rightPanel, geometry.panelWidth, -offset)};
    std::vector<Copy> copies;
    for (const PanelMove& move : moves) {
        const QRect target = move.source.translated(move.target - move.source.x(), 0) & area;
        if (target.isEmpty())
            continue;
        const QRect source = target.translated(move.source.x() - move.target, 0);
        PairPiece piece = pieceOf(source);
        copies.push_back({std::move(piece), source, target.topLeft() - area.topLeft()});
    }
    for (const Copy& copy : copies)
        surface.drawImage(copy.at.x(), copy.at.y(), copy.piece.image,
                          copy.source.translated(-copy.piece.origin));
}

// ITU-R BT.601 luma, rounded to the nearest level.
int luminance(QRgb pixel)
{
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
}

// One eye's pixels on one row: its piece of the pair, and white off the pair, which only a negative
// gap wider than a panel can ask for.
class EyeRow {
public:
    EyeRow(const PairPiece& piece, const QRect& onPair, int y) : columns_(onPair)
    {
        if (!onPair.isEmpty())
            row_ = reinterpret_cast<const QRgb*>(piece.image.constScanLine(y - piece.origin.y())) -
                   piece.origin.x();
    }
    QRgb operator[](std::int64_t x) const
    {
        return x >= columns_.left() && x <= columns_.right() ? row_[x] : qRgb(255, 255, 255);
    }

private:
    QRect columns_;
    const QRgb* row_ = nullptr;
};

// Each eye's view is its panel with a margin on either side: the pair's first columns for the left
// eye, the same number of columns one panel offset further on for the right eye. Gives the area of
// that view, which has the pair's rows.
QImage anaglyphOf(QSize pair, std::int64_t offset, AnaglyphColors colors, const QRect& area,
                  const PairPieces& pieceOf)
{
    // The channels the left eye's luminance fills; the right eye's fills the others.
    const bool redIsLeft = colors != AnaglyphColors::GreenMagenta;
    const bool greenIsLeft = colors != AnaglyphColors::RedCyan;
    const QRect leftOnPair = columns(pair, area.x(), area.width(), area);
    const QRect rightOnPair = columns(pair, area.x() + offset, area.width(), area);
    const PairPiece left = leftOnPair.isEmpty() ? PairPiece{} : pieceOf(leftOnPair);
    const PairPiece right = rightOnPair.isEmpty() ? PairPiece{} : pieceOf(rightOnPair);
    QImage merged = newRgb32Image(area.size());
    for (int y = 0; y < area.height(); ++y) {
        const EyeRow leftRow(left, leftOnPair, area.y() + y);
        const EyeRow rightRow(right, rightOnPair, area.y() + y);
        auto* target = reinterpret_cast<QRgb*>(merged.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const std::int64_t column = std::int64_t{area.x()} + x;
            const int leftLevel = luminance(leftRow[column]);
            const int rightLevel = luminance(rightRow[column + offset]);
            target[x] =
                qRgb(redIsLeft ? leftLevel : rightLevel, greenIsLeft ? leftLevel : rightLevel, rightLevel);
        }
    }
    return merged;
}

// One eye's picture over area, in a view one panel with its margins wide with the pair's rows: the
// pair's columns from offset on (0 for the left eye, the panel offset for the right eye), as the
// anaglyph takes them.
QImage eyeOf(QSize pair, std::int64_t offset, const QRect& area, const PairPieces& pieceOf)
{
    const QRect onPair = columns(pair, area.x() + offset, area.width(), area);
    const PairPiece piece = onPair.isEmpty() ? PairPiece{} : pieceOf(onPair);
    QImage eye = newRgb32Image(area.size());
    for (int y = 0; y < area.height(); ++y) {
        const EyeRow row(piece, onPair, area.y() + y);
        auto* target = reinterpret_cast<QRgb*>(eye.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            target[x] = row[std::int64_t{area.x()} + x + offset];
    }
    return eye;
}

// The eye views over area: one eye's picture, or the left eye's rows above the right eye's.
QImage eyeViewOf(ViewMode mode, const PairGeometry& geometry, const QRect& area, const PairPieces& pieceOf)
{
    const QSize pair = qSize(geometry.pair);
    const std::int64_t offset = geometry.panelOffset();
    if (mode != ViewMode::OverUnder)
        return eyeOf(pair, mode == ViewMode::RightEye ? offset : 0, area, pieceOf);
    QImage view = newRgb32Image(area.size());
    QPainter painter(&view);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int eyeHeight = pair.height();
    const std::array eyes{std::pair{0, std::int64_t{0}}, std::pair{eyeHeight, offset}};
    for (const auto& [top, eyeOffset] : eyes) {
        const QRect rows = area & QRect(area.x(), top, area.width(), eyeHeight);
        if (!rows.isEmpty())
            painter.drawImage(rows.topLeft() - area.topLeft(),
                              eyeOf(pair, eyeOffset, rows.translated(0, -top), pieceOf));
    }
    return view;
}

// Both eyes' pictures in the settings' frames over area of the packed frames.
QImage frameViewOf(const RenderSettings& settings, const PairGeometry& geometry, const QRect& area,
                   const PairPieces& pieceOf)
{
    const QSize pair = qSize(geometry.pair);
    const std::int64_t offset = geometry.panelOffset();
    return packedFrameArea(
        settings.frame, qSize(geometry.singlePanel), resolveColor(settings.bgColor), area,
        [&](const QRect& eyeArea) { return eyeOf(pair, 0, eyeArea, pieceOf); },
        [&](const QRect& eyeArea) { return eyeOf(pair, offset, eyeArea, pieceOf); });
}

// The views that are not the pair's shape (the anaglyph, the eyes, the frames), made from its
// pixels over area.
QImage viewFromPair(const RenderSettings& settings, const PairGeometry& geometry, const QRect& area,
                    const PairPieces& pieceOf)
{
    if (settings.viewMode == ViewMode::Anaglyph)
        return anaglyphOf(qSize(geometry.pair), geometry.panelOffset(), settings.anaglyph, area, pieceOf);
    if (settings.viewMode == ViewMode::Frame)
        return frameViewOf(settings, geometry, area, pieceOf);
    return eyeViewOf(settings.viewMode, geometry, area, pieceOf);
}

// The view's size is checked as the surface checks any, and the view is made beside the pair, which
// it then replaces on the surface; a refusal leaves the pair on it.
void paintFromPair(const RenderSettings& settings, const PairGeometry& geometry, QtDrawingSurface& surface)
{
    const PixelSize size = viewSize(geometry, settings);
    checkImageSize(size);
    const QImage& pair = surface.image();
    QImage view;
    try {
        view = viewFromPair(settings, geometry, QRect(QPoint(), qSize(size)),
                            [&pair](const QRect&) { return PairPiece{pair, QPoint()}; });
    } catch (const std::bad_alloc&) {
        throw ImageSizeError(size, ImageSizeError::Kind::NoMemory);
    }
    surface.adoptImage(std::move(view));
}

ImageArea imageArea(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

void paintView(const RenderJob& job, QtDrawingSurface& surface)
{
    const RenderSettings& settings = job.settings;
    const PairGeometry geometry = PaintStereoPair(*job.text, settings, surface);
    switch (settings.viewMode) {
    case ViewMode::Parallel:
        break;
    case ViewMode::Cross: {
        const QImage& pair = surface.image();
        exchangePanels(
            geometry, pair.rect(),
            [&pair](const QRect& area) {
                return PairPiece{pair.copy(area), area.topLeft()};
            },
            surface);
        break;
    }
    case ViewMode::Anaglyph:
    case ViewMode::LeftEye:
    case ViewMode::RightEye:
    case ViewMode::OverUnder:
    case ViewMode::Frame:
        paintFromPair(settings, geometry, surface);
        break;
    }
}

QImage viewImage(const RenderJob& job)
{
    QtDrawingSurface surface({1, 1});
    paintView(job, surface);
    return surface.image();
}

AreaPainter::AreaPainter() = default;

ViewLayout AreaPainter::layOut(const RenderJob& job)
{
    const RenderSettings& settings = job.settings;
    surface_.setFont(settings.font);
    StereoLayout layout = layOutStereoPair(*job.text, settings, surface_);
    checkImageSize(layout.geometry.pair);
    const PixelSize shown = viewSize(layout.geometry, settings);
    if (shown != layout.geometry.pair)
        checkImageSize(shown);
    return {settings, std::move(layout), qSize(shown)};
}

const QImage& AreaPainter::paint(const ViewLayout& view, const QRect& area)
{
    const PairPieces pieceOf = [this, &view](const QRect& piece) {
        return PairPiece{paintPairPiece(view, piece), piece.topLeft()};
    };
    switch (view.settings.viewMode) {
    case ViewMode::Parallel:
    case ViewMode::Cross:
        surface_.setSize({area.width(), area.height()});
        // The last layout may have measured in another font.
        surface_.setFont(view.settings.font);
        paintStereoPairArea(view.settings, view.layout, imageArea(area), surface_);
        if (view.settings.viewMode == ViewMode::Cross)
            exchangePanels(view.layout.geometry, area, pieceOf, surface_);
        break;
    case ViewMode::Anaglyph:
    case ViewMode::LeftEye:
    case ViewMode::RightEye:
    case ViewMode::OverUnder:
    case ViewMode::Frame:
        try {
            surface_.adoptImage(viewFromPair(view.settings, view.layout.geometry, area, pieceOf));
        } catch (const std::bad_alloc&) {
            throw ImageSizeError({area.width(), area.height()}, ImageSizeError::Kind::NoMemory);
        }
        break;
    }
    return surface_.image();
}

const QImage& AreaPainter::paintOutline(QSize size, Color background, const QRect& area)
{
    surface_.setSize({area.width(), area.height()});
    surface_.fillRect(0, 0, area.width(), area.height(), Color::White);
    surface_.rectangle(-area.x(), -area.y(), size.width() - 1 - area.x(), size.height() - 1 - area.y(),
                       background);
    return surface_.image();
}

QImage AreaPainter::paintPairPiece(const ViewLayout& view, const QRect& area)
{
    if (!pieces_)
        pieces_.emplace(PixelSize{1, 1});
    pieces_->setFont(view.settings.font);
    pieces_->setSize({area.width(), area.height()});
    paintStereoPairArea(view.settings, view.layout, imageArea(area), *pieces_);
    return pieces_->image();
}

LaidOutView::LaidOutView() = default;

void LaidOutView::showFrame(QSize size, Color background)
{
    frame_ = Frame{size, background};
    layout_.reset();
    size_ = size;
    painted_ = QRect();
}

void LaidOutView::layOut(const RenderJob& job)
{
    layout_ = painter_.layOut(job);
    size_ = layout_->size;
    frame_.reset();
    painted_ = QRect();
}

LaidOutView::Part LaidOutView::part(const QRect& needed, const QRect& wanted)
{
    const QRect view(QPoint(), size_);
    const QRect shown = needed & view;
    if (!shown.isEmpty() && !painted_.contains(shown)) {
        const QRect area = (wanted & view) | shown;
        painted_ = QRect();
        if (layout_)
            painter_.paint(*layout_, area);
        else
            painter_.paintOutline(frame_->size, frame_->background, area);
        painted_ = area;
    }
    return {painter_.painted(), painted_.topLeft()};
}

} // namespace dovrik
