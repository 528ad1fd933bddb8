#include "AreaPainter.h"

#include "PaintStereoPair.h"
#include "VectorState.h"
#include "ViewTable.h"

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
        paintPair(area, pieces());
        return {painter_.pieces_->image(), area.topLeft()};
    }

    PairPiece levelScene(std::int8_t level, const QRect& area) override
    {
        QtDrawingSurface& target = pieces();
        target.setSize({area.width(), area.height()});
        FontDescription ink = view_.settings.font;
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
    surface_.setFont(settings.font);
    PairLayout layout = layOutStereoPair(*job.text, settings, surface_);
    checkImageSize(layout.geometry.pair);
    const View& view = viewRow(settings.viewMode).view;
    const PixelSize shown = view.size(layout.geometry, settings);
    if (shown != layout.geometry.pair)
        checkImageSize(shown);
    std::shared_ptr<const ViewPreparation> prepared = view.prepare(layout, settings);
    return {settings, std::move(layout), qSize(shown), std::move(prepared)};
}

const QImage& AreaPainter::paint(const ViewPlan& view, const QRect& area)
{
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
    surface_.rectangle(-area.x(), -area.y(), size.width() - 1 - area.x(), size.height() - 1 - area.y(),
                       background);
    return surface_.image();
}

} // namespace dovrik
