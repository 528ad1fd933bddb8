#include "StereoView.h"

#include "PaintStereoPair.h"
#include "QtDrawingSurface.h"

#include <algorithm>
#include <new>

namespace dovrik {

namespace {

// Every view starts from the pair as PaintStereoPair paints it, whose left panel is the left eye's.
// The positions are worked out in 64 bits: a half-typed layout number may put a panel anywhere.
struct Panels {
    std::int64_t left;   // the left panel's first column
    std::int64_t width;  // of each panel
    std::int64_t offset; // from the left panel to the right one
};

Panels panelsOf(const RenderSettings& settings)
{
    return {settings.margin, settings.wordWrap, std::int64_t{settings.wordWrap} + settings.midSpace};
}

// The columns [left, left + width) over the image's whole height, cut to the image.
QRect columns(const QImage& image, std::int64_t left, std::int64_t width)
{
    const std::int64_t from = std::clamp<std::int64_t>(left, 0, image.width());
    const std::int64_t to = std::clamp<std::int64_t>(left + width, from, image.width());
    return QRect(static_cast<int>(from), 0, static_cast<int>(to - from), image.height());
}

struct PanelMove {
    QRect source;
    int target; // the column the source's first column goes to
};

// What fills the panel at left from the columns offset further on, as far as both lie on the image.
PanelMove panelMove(const QImage& image, std::int64_t left, std::int64_t width, std::int64_t offset)
{
    const QRect target = columns(image, left, width);
    const QRect source = columns(image, target.x() + offset, target.width());
    return {source, static_cast<int>(source.x() - offset)};
}

// Only the panels move: the margins, the gap and the stripes, which stand at the same place in
// each panel, stay as they are. Panels that overlap (a negative gap) are both read before either
// is painted over.
void exchangePanels(const Panels& panels, QtDrawingSurface& surface)
{
    const QImage& pair = surface.image();
    const PanelMove toLeft = panelMove(pair, panels.left, panels.width, panels.offset);
    const PanelMove toRight = panelMove(pair, panels.left + panels.offset, panels.width, -panels.offset);
    const QImage fromRight = pair.copy(toLeft.source);
    const QImage fromLeft = pair.copy(toRight.source);
    surface.drawImage(toLeft.target, 0, fromRight, fromRight.rect());
    surface.drawImage(toRight.target, 0, fromLeft, fromLeft.rect());
}

// ITU-R BT.601 luma, rounded to the nearest level.
int luminance(QRgb pixel)
{
    return (299 * qRed(pixel) + 587 * qGreen(pixel) + 114 * qBlue(pixel) + 500) / 1000;
}

// Each eye's view is its panel with a margin on either side: the pair's first columns for the left
// eye, the same number of columns one panel offset further on for the right eye. Columns past the
// pair's edge, which only a negative gap wider than a panel can ask for, count as white.
QImage anaglyphOf(const QImage& pair, const Panels& panels, int width)
{
    QImage merged(width, pair.height(), QImage::Format_RGB32);
    if (merged.isNull())
        throw std::bad_alloc();
    const auto pixelAt = [&pair](const QRgb* row, std::int64_t x) {
        return x >= 0 && x < pair.width() ? row[x] : qRgb(255, 255, 255);
    };
    for (int y = 0; y < pair.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(pair.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(merged.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int right = luminance(pixelAt(source, x + panels.offset));
            target[x] = qRgb(luminance(pixelAt(source, x)), right, right);
        }
    }
    return merged;
}

// The pair is kept aside while the surface takes the anaglyph's size, which the surface checks as it
// checks any; a refusal leaves the pair on it.
void mergeAnaglyph(const RenderSettings& settings, const Panels& panels, QtDrawingSurface& surface)
{
    const QImage pair = surface.image();
    surface.setSize(pair.height(), 2 * std::int64_t{settings.margin} + settings.wordWrap);
    const QImage merged = anaglyphOf(pair, panels, surface.bitmapWidth());
    surface.drawImage(0, 0, merged, merged.rect());
}

} // namespace

void paintView(const RenderSettings& settings, QtDrawingSurface& surface)
{
    PaintStereoPair(settings, surface);
    switch (settings.viewMode) {
    case ViewMode::Parallel:
        break;
    case ViewMode::Cross:
        exchangePanels(panelsOf(settings), surface);
        break;
    case ViewMode::Anaglyph:
        mergeAnaglyph(settings, panelsOf(settings), surface);
        break;
    }
}

QImage viewImage(const RenderSettings& settings)
{
    QtDrawingSurface surface(1, 1);
    paintView(settings, surface);
    return surface.image();
}

} // namespace dovrik
