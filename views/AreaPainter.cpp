/*
 * Plans a render job once, then paints rectangles of it on demand. Planning measures the text,
 * checks the sizes and, for a transparent page, makes a black-page and a white-page variant.
 * Painting hands the view a LaidOutPair, from which it can have the pair drawn on its target or
 * fetch pieces from a second surface; a plan with variants goes through paintMatted, which turns
 * their difference into alpha. Results stay on surface_ until the next paint, unless paintApart
 * takes them away.
 */
#include "AreaPainter.h"

#include "PaintStereoPair.h"
#include "VectorState.h"
#include "ViewTable.h"

#include <algorithm>
#include <new>

namespace dovrik {

namespace {

ImageArea imageArea(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

// The pair of a planned view, painted area by area in the painter's fonts.
class AreaPainter::LaidOutPair final : public PairSource {
public:
    LaidOutPair(const ViewPlan& view, AreaPainter& painter) : view_(view), painter_(painter) {}

    const RenderSettings& settings() const override { return view_.settings; }
    const PairGeometry& geometry() const override { return view_.layout.geometry; }
    const PairLayout& layout() const override { return view_.layout; }
    const ViewPreparation* prepared() const override { return view_.prepared.get(); }

    PairPiece piece(const QRect& area) override
    {
        // Painted on the second surface, since the first is the target the view is filling
        // meanwhile. The image starts at the area's top left corner, so the piece carries that
        // corner along.
        paintPair(area, pieces());
        return {painter_.pieces_->image(), area.topLeft()};
    }

    PairPiece levelScene(std::int8_t level, const QRect& area) override
    {
        QtDrawingSurface& target = pieces();
        target.setSize({area.width(), area.height()});
        FontDescription ink = view_.settings.font;
        // The scene is inked in black whatever the settings' font colour; the rest of the font
        // stays as the layout was measured.
        ink.color = Color::Black;
        target.setFont(ink);
        paintLevelScene(view_.layout, level, imageArea(area), target);
        return {target.image(), area.topLeft()};
    }

    void paintPair(const QRect& area, QtDrawingSurface& target) override
    {
        target.setSize({area.width(), area.height()});
        // The last layout may have measured in another font.
        target.setFont(view_.settings.font);
        paintStereoPairArea(view_.settings, view_.layout, imageArea(area), target);
    }

private:
    QtDrawingSurface& pieces()
    {
        if (!painter_.pieces_)
            painter_.pieces_.emplace(PixelSize{1, 1});
        return *painter_.pieces_;
    }

    const ViewPlan& view_;
    AreaPainter& painter_;
};

AreaPainter::AreaPainter() = default;

ViewPlan AreaPainter::layOut(const RenderJob& job)
{
    const RenderSettings& settings = job.settings;
    // The layout is measured on this surface, so the font has to be set first.
    surface_.setFont(settings.font);
    PairLayout layout = layOutStereoPair(*job.text, settings, surface_);
    checkImageSize(layout.geometry.pair);
    const View& view = viewRow(settings.viewMode).view;
    const PixelSize shown = view.size(layout.geometry, settings);
    if (shown != layout.geometry.pair)
        checkImageSize(shown);
    if (!settings.transparent) {
        // Prepared ahead of the return, which moves the layout away.
        std::shared_ptr<const ViewPreparation> prepared = view.prepare(layout, settings);
        return {settings, std::move(layout), qSize(shown), std::move(prepared), nullptr};
    }
    if (settings.viewMode == ViewMode::Anaglyph)
        throw TransparentViewError();
    // The variant is opaque and carries no variants of its own, so paint hands it straight to the
    // view and does not come back to paintMatted. It is prepared with its own settings, page
    // colour included.
    const auto onPage = [&](Color page) {
        RenderSettings opaque = settings;
        opaque.transparent = false;
        opaque.pageColor = page;
        return ViewPlan{opaque, layout, qSize(shown), view.prepare(layout, opaque), nullptr};
    };
    auto variants = std::make_shared<const std::array<ViewPlan, 2>>(
        std::array<ViewPlan, 2>{onPage(Color::Black), onPage(Color::White)});
    return {settings, std::move(layout), qSize(shown), nullptr, std::move(variants)};
}

namespace {

// The pixel that is over(black) on a black page and over(white) on a white one: alpha where the
// two differ least, the colour that gives black's pixel over black. The page, where they differ
// fully, is transparent white, never 0, which the palette's set keeps for a free slot.
QRgb matted(QRgb onBlack, QRgb onWhite)
{
    // Half-covered white ink shows 128 on black and 255 on white in each channel: spread 381,
    // alpha 255 - 382 / 3 = 128, colour 255. The bare page differs by 765 and gets alpha 0; equal
    // pixels get 255.
    const int spread = (qRed(onWhite) - qRed(onBlack)) + (qGreen(onWhite) - qGreen(onBlack)) +
                       (qBlue(onWhite) - qBlue(onBlack));
    const int alpha = std::clamp(255 - (spread + 1) / 3, 0, 255);
    if (alpha == 0)
        return qRgba(255, 255, 255, 0);
    // Alpha comes from the average of the three channels, so one channel's level can exceed it;
    // the clamp holds the result at 255. Adding alpha / 2 rounds to the nearest level.
    const auto unmixed = [alpha](int level) { return std::clamp((level * 255 + alpha / 2) / alpha, 0, 255); };
    return qRgba(unmixed(qRed(onBlack)), unmixed(qGreen(onBlack)), unmixed(qBlue(onBlack)), alpha);
}

} // namespace

void AreaPainter::paintMatted(const ViewPlan& view, const QRect& area)
{
    const std::array<ViewPlan, 2>& variants = *view.onBlackAndWhite;
    // Taken off the surface, because painting the white variant reuses it. onWhite refers to the
    // surface's own image, so adoptImage has to wait until the loop has read it.
    QImage onBlack = paintApart(variants[0], area);
    const QImage& onWhite = paint(variants[1], area);
    QImage picture(area.size(), QImage::Format_ARGB32);
    if (picture.isNull())
        throw ImageSizeError({area.width(), area.height()}, ImageSizeError::Kind::NoMemory);
    for (int y = 0; y < area.height(); ++y) {
        const auto* black = reinterpret_cast<const QRgb*>(onBlack.constScanLine(y));
        const auto* white = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            out[x] = matted(black[x], white[x]);
    }
    surface_.adoptImage(std::move(picture));
}

const QImage& AreaPainter::paint(const ViewPlan& view, const QRect& area)
{
    if (view.onBlackAndWhite) {
        paintMatted(view, area);
        return surface_.image();
    }
    LaidOutPair pair(view, *this);
    try {
        viewRow(view.settings.viewMode).view.paint(pair, area, surface_);
    } catch (const std::bad_alloc&) {
        throw ImageSizeError({area.width(), area.height()}, ImageSizeError::Kind::NoMemory);
    }
    // The rows go on to be copied, encoded and compressed by SSE code.
    releaseUpperVectorState();
    return surface_.image();
}

QImage AreaPainter::paintApart(const ViewPlan& view, const QRect& area)
{
    paint(view, area);
    return surface_.takeImage();
}

const QImage& AreaPainter::paintOutline(QSize size, Color background, const QRect& area)
{
    surface_.setSize({area.width(), area.height()});
    surface_.fillRect(0, 0, area.width(), area.height(), Color::White);
    // Shifting the whole outline by the area's corner lets separately painted areas join up: for a
    // picture 100 wide and an area starting at x 40, it runs from -40 to 59.
    surface_.rectangle(-area.x(), -area.y(), size.width() - 1 - area.x(), size.height() - 1 - area.y(),
                       background);
    return surface_.image();
}

} // namespace dovrik
