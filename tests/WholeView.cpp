#include "WholeView.h"

#include "PaintStereoPair.h"
#include "ViewTable.h"

#include <new>

namespace dovrik {

namespace {

// The pair painted whole on the surface the view then replaces. Pieces share the pair's pixels,
// which the surface detaches from when a view draws on it.
class WholePair final : public PairSource {
public:
    WholePair(const RenderSettings& settings, const PairLayout& layout, const ViewPreparation* prepared,
              QImage pair)
        : settings_(settings), layout_(layout), prepared_(prepared), pair_(std::move(pair))
    {
    }

    const RenderSettings& settings() const override { return settings_; }
    const PairGeometry& geometry() const override { return layout_.geometry; }
    const PairLayout& layout() const override { return layout_; }
    const ViewPreparation* prepared() const override { return prepared_; }
    PairPiece piece(const QRect&) override { return {pair_, QPoint()}; }
    // The views of the pair's shape are painted on the surface that holds the whole pair already.
    void paintPair(const QRect&, QtDrawingSurface&) override {}
    PairPiece levelScene(std::int8_t level, const QRect& area) override
    {
        QtDrawingSurface scene(PixelSize{area.width(), area.height()});
        FontDescription ink = settings_.font;
        ink.color = Color::Black;
        scene.setFont(ink);
        paintLevelScene(layout_, level, {area.x(), area.y(), area.width(), area.height()}, scene);
        return {scene.takeImage(), area.topLeft()};
    }

private:
    const RenderSettings& settings_;
    const PairLayout& layout_;
    const ViewPreparation* prepared_;
    QImage pair_;
};

} // namespace

void paintView(const RenderJob& job, QtDrawingSurface& surface)
{
    const RenderSettings& settings = job.settings;
    const PairGeometry geometry = PaintStereoPair(*job.text, settings, surface);
    const PairLayout layout = layOutStereoPair(*job.text, settings, surface);
    const View& view = viewRow(settings.viewMode).view;
    const PixelSize size = view.size(geometry, settings);
    if (size != geometry.pair)
        checkImageSize(size);
    const std::shared_ptr<const ViewPreparation> prepared = view.prepare(layout, settings);
    WholePair pair(settings, layout, prepared.get(), surface.image());
    try {
        view.paint(pair, QRect(QPoint(), qSize(size)), surface);
    } catch (const std::bad_alloc&) {
        throw ImageSizeError(size, ImageSizeError::Kind::NoMemory);
    }
}

QImage viewImage(const RenderJob& job)
{
    QtDrawingSurface surface({1, 1});
    paintView(job, surface);
    return surface.image();
}

} // namespace dovrik
