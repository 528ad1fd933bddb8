#include "AutostereogramView.h"

#include "AutostereogramGeometry.h"
#include "DepthMarks.h"
#include "PixelBlock.h"
#include "SceneDepths.h"
#include "StereogramLinks.h"
#include "StereogramPattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace dovrik {

namespace {

// Subpixels per pixel: a depth step of an eighth of a pixel is seen, and a row of 2,000 pixels
// still links in a few microseconds.
constexpr std::int32_t Oversampling = 8;
// How many steps a pixel's colour of random dots takes from the page's to the font's: one for each
// shade of each subpixel.
constexpr int ShadeSteps = (StereogramPattern::Shades - 1) * Oversampling;

class StereogramPreparation final : public ViewPreparation {
public:
    StereogramPreparation(const PairLayout& layout, const RenderSettings& settings) : pattern(settings)
    {
        std::array<bool, HighestDepthLevel - LowestDepthLevel + 1> present{};
        for (const PlacedChar& placed : layout.chars)
            present[static_cast<std::size_t>(placed.level - LowestDepthLevel)] = true;
        for (std::int32_t level = LowestDepthLevel; level <= HighestDepthLevel; ++level)
            if (level != 0 && present[static_cast<std::size_t>(level - LowestDepthLevel)])
                levels.push_back(static_cast<std::int8_t>(level));
    }

    StereogramPattern pattern;
    // The levels off the page that the text has, farthest first: the order in which their ink is
    // laid over the page's depth, so that nearer ink hides farther ink as it does in the pair.
    std::vector<std::int8_t> levels;
};

void paintGuideRow(const AutostereogramGeometry& geometry, const StereogramPattern& pattern, std::int64_t y,
                   std::int64_t left, QRgb* row, int width)
{
    const std::int64_t radius = geometry.guideRadius;
    const std::int64_t dy = y - geometry.guideRow;
    for (int x = 0; x < width; ++x) {
        const std::int64_t column = left + x;
        const std::int64_t dl = column - geometry.guideLeft;
        const std::int64_t dr = column - geometry.guideRight;
        const bool dot = dl * dl + dy * dy <= radius * radius || dr * dr + dy * dy <= radius * radius;
        row[x] = dot ? pattern.font() : pattern.page();
    }
}

// The colours of one row of the picture from its subpixels' roots, each pixel the mean of its
// subpixels' colours.
class RowColours {
public:
    RowColours(const StereogramPattern& pattern, std::int32_t width) : pattern_(pattern), width_(width)
    {
        if (pattern.isRandom()) {
            shades_.resize(static_cast<std::size_t>(width));
            for (int weight = 0; weight <= ShadeSteps; ++weight)
                mixed_.push_back(pattern.mixedShade(weight, ShadeSteps));
        }
    }

    void colour(std::int64_t y, const std::vector<std::int32_t>& roots, std::int32_t left, QRgb* row,
                std::int32_t count)
    {
        if (pattern_.isRandom()) {
            pattern_.shadeRow(y, shades_);
            for (std::int32_t x = 0; x < count; ++x) {
                const std::size_t first = static_cast<std::size_t>(left + x) * Oversampling;
                int weight = 0;
                for (std::size_t sub = first; sub < first + Oversampling; ++sub)
                    weight += shades_[static_cast<std::size_t>(roots[sub] / Oversampling)];
                row[x] = mixed_[static_cast<std::size_t>(weight)];
            }
            return;
        }
        // The pattern starts where the links do, in the middle, so the page shows it whole.
        const std::int32_t middle = width_ / 2;
        for (std::int32_t x = 0; x < count; ++x) {
            const std::size_t first = static_cast<std::size_t>(left + x) * Oversampling;
            int red = 0;
            int green = 0;
            int blue = 0;
            for (std::size_t sub = first; sub < first + Oversampling; ++sub) {
                const QRgb pixel = pattern_.tilePixel(y, roots[sub] / Oversampling - middle);
                red += qRed(pixel);
                green += qGreen(pixel);
                blue += qBlue(pixel);
            }
            constexpr int Half = Oversampling / 2;
            row[x] = qRgb((red + Half) / Oversampling, (green + Half) / Oversampling,
                          (blue + Half) / Oversampling);
        }
    }

private:
    const StereogramPattern& pattern_;
    std::int32_t width_;
    std::vector<std::uint8_t> shades_;
    // The colour of each weight of a pixel's subpixels' shades.
    std::vector<QRgb> mixed_;
};

} // namespace

PixelSize AutostereogramView::size(const PairGeometry& geometry, const RenderSettings& settings) const
{
    return autostereogramGeometry(geometry, settings).picture;
}

std::shared_ptr<const ViewPreparation> AutostereogramView::prepare(const PairLayout& layout,
                                                                   const RenderSettings& settings) const
{
    return std::make_shared<StereogramPreparation>(layout, settings);
}

ViewPixels AutostereogramView::pixels(const ViewPreparation* prepared) const
{
    const StereogramPattern& pattern = static_cast<const StereogramPreparation&>(*prepared).pattern;
    // The guide dots are in the font's colour on the page's, both among the shades.
    return {pattern.isRandom() ? pattern.mixedShades(ShadeSteps) : std::vector<QRgb>(), true};
}

void AutostereogramView::paint(PairSource& pair, const QRect& area, QtDrawingSurface& target) const
{
    const RenderSettings& settings = pair.settings();
    const auto& prepared = static_cast<const StereogramPreparation&>(*pair.prepared());
    const AutostereogramGeometry geometry = autostereogramGeometry(pair.geometry(), settings);
    const auto width = static_cast<std::int32_t>(geometry.picture.width);
    const auto sceneWidth = static_cast<std::int32_t>(pair.geometry().singlePanel.width);
    const auto sceneHeight = static_cast<std::int32_t>(pair.geometry().singlePanel.height);
    const auto sceneLeft = static_cast<std::int32_t>(geometry.sceneLeft);
    const auto sceneTop = static_cast<std::int32_t>(geometry.sceneTop);

    const std::int32_t firstScene = std::max(area.top() - sceneTop, 0);
    const std::int32_t endScene = std::min(area.bottom() + 1 - sceneTop, sceneHeight);
    const std::int32_t sceneRows = std::max(endScene - firstScene, 0);
    const std::vector<float> depths =
        prepared.levels.empty() || sceneRows == 0 || sceneWidth < 1
            ? std::vector<float>()
            : sceneDepths(pair, prepared.levels, sceneWidth, firstScene, sceneRows);

    StereogramRowShape shape;
    shape.width = width;
    shape.oversampling = Oversampling;
    shape.pagePeriod = settings.autostereogram.period;
    // A negative shift moves every level the other way, in the pair as here.
    shape.levelStep = 2.0 * std::abs(static_cast<double>(settings.shift));
    const float towardsViewer = settings.shift < 0 ? -1.0F : 1.0F;
    shape.crossed = crossed_;
    const std::vector<float> page(static_cast<std::size_t>(width), 0.0F);
    std::vector<float> levels = page;
    std::vector<std::int32_t> roots(static_cast<std::size_t>(width) * Oversampling);
    // The rows all on the page link alike, but for the rounding of odd separations, which follows
    // the row's parity: linked once for each.
    std::array<std::vector<std::int32_t>, 2> pageRoots;
    StereogramScratch scratch;
    RowColours colours(prepared.pattern, width);

    QImage image = newRgb32Image(area.size());
    for (int y = 0; y < area.height(); ++y) {
        const std::int32_t pictureRow = area.top() + y;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (pictureRow < sceneTop) {
            paintGuideRow(geometry, prepared.pattern, pictureRow, area.left(), row, area.width());
            continue;
        }
        const std::int32_t sceneRow = pictureRow - sceneTop;
        const float* depth = depths.empty() || sceneRow < firstScene || sceneRow >= endScene
                                 ? nullptr
                                 : depths.data() + static_cast<std::size_t>(sceneRow - firstScene) *
                                                       static_cast<std::size_t>(sceneWidth);
        shape.row = pictureRow;
        if (depth == nullptr ||
            std::all_of(depth, depth + sceneWidth, [](float level) { return level == 0; })) {
            std::vector<std::int32_t>& same = pageRoots[static_cast<std::size_t>(pictureRow & 1)];
            if (same.empty()) {
                same.resize(roots.size());
                linkStereogramRow(page, shape, same, scratch);
            }
            colours.colour(pictureRow, same, area.left(), row, area.width());
            continue;
        }
        std::transform(depth, depth + sceneWidth, levels.begin() + sceneLeft,
                       [towardsViewer](float level) { return level * towardsViewer; });
        linkStereogramRow(levels, shape, roots, scratch);
        colours.colour(pictureRow, roots, area.left(), row, area.width());
    }
    target.adoptImage(std::move(image));
}

} // namespace dovrik
