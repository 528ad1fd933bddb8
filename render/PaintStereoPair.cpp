#include "PaintStereoPair.h"

#include "DepthMarks.h"
#include "WrappingMath.h"

#include <array>

namespace dovrik {

namespace {

// Both stripes are 50 pixels wide whatever the panel width: they are a fixation aid for the eyes,
// not a measure of the panel.
constexpr std::int32_t StripeHalfWidth = 25;

void fillStripe(DrawingSurface& surface, std::int32_t centre, std::int32_t height, Color color)
{
    surface.fillRect(wrapSub(centre, StripeHalfWidth), 0, wrapAdd(centre, StripeHalfWidth), height, color);
}

// Calls draw(character, top) for every character on the lines whose ink can reach the area's rows,
// top being the line's top in the area's coordinates; the other lines are passed by.
template <typename Draw>
void forCharsReaching(const PairLayout& layout, const ImageArea& area, std::int64_t reach, Draw&& draw)
{
    // The tops of the lines keep the geometry's wrapping 32-bit arithmetic, the pitch included.
    std::int32_t top = wrapSub(wrapTo32(layout.geometry.firstLineTop), area.top);
    const std::int32_t lineStep = wrapTo32(layout.geometry.lineStep);
    const std::size_t lineCount = layout.lineStarts.size();
    for (std::size_t line = 0; line < lineCount; ++line) {
        if (top + reach > 0 && top - reach < area.height) {
            const std::size_t end = line + 1 < lineCount ? layout.lineStarts[line + 1] : layout.chars.size();
            for (std::size_t i = layout.lineStarts[line]; i < end; ++i)
                draw(layout.chars[i], top);
        }
        top = wrapAdd(top, lineStep);
    }
}

} // namespace

PairGeometry PaintStereoPair(const std::u32string& text, const RenderSettings& settings,
                             DrawingSurface& surface)
{
    surface.setFont(settings.font);
    const PairLayout layout = layOutStereoPair(text, settings, surface);
    const PixelSize size = layout.geometry.pair;
    surface.setSize(size);
    paintStereoPairArea(settings, layout,
                        {0, 0, static_cast<std::int32_t>(size.width), static_cast<std::int32_t>(size.height)},
                        surface);
    return layout.geometry;
}

void paintStereoPairArea(const RenderSettings& settings, const PairLayout& layout, const ImageArea& area,
                         DrawingSurface& surface)
{
    surface.fillRect(0, 0, area.width, area.height, settings.pageColor);

    // Every position is the pair's, moved by the area's corner in the same wrapping arithmetic, so
    // that the area shows exactly what the whole pair shows there.
    const PairGeometry& geometry = layout.geometry;
    const std::int32_t leftPanel = wrapSub(wrapTo32(geometry.leftPanel), area.left);
    const std::int32_t rightPanel = wrapSub(wrapTo32(geometry.rightPanel), area.left);

    if (settings.referenceStripes) {
        const std::int32_t stripeOffset = wrapTo32(geometry.panelWidth / 2);
        fillStripe(surface, wrapAdd(leftPanel, stripeOffset), area.height, settings.stripeColor);
        fillStripe(surface, wrapAdd(rightPanel, stripeOffset), area.height, settings.stripeColor);
    }

    // Each level's displacement once, not once per character.
    std::array<std::int32_t, HighestDepthLevel - LowestDepthLevel + 1> displacements{};
    for (std::int32_t level = LowestDepthLevel; level <= HighestDepthLevel; ++level)
        displacements[static_cast<std::size_t>(level - LowestDepthLevel)] =
            depthDisplacement(level, settings.shift);

    forCharsReaching(layout, area, surface.inkReach(), [&](const PlacedChar& placed, std::int32_t top) {
        const std::int32_t shift = displacements[static_cast<std::size_t>(placed.level - LowestDepthLevel)];
        surface.drawChar(wrapAdd(wrapAdd(leftPanel, placed.pen), shift), top, placed.ch);
        surface.drawChar(wrapSub(wrapAdd(rightPanel, placed.pen), shift), top, placed.ch);
    });
}

void paintLevelScene(const PairLayout& layout, std::int8_t level, const ImageArea& area,
                     DrawingSurface& surface)
{
    surface.fillRect(0, 0, area.width, area.height, Color::White);
    const PairGeometry& geometry = layout.geometry;
    const std::int32_t leftPanel = wrapSub(wrapTo32(geometry.leftPanel), area.left);
    forCharsReaching(layout, area, surface.inkReach(), [&](const PlacedChar& placed, std::int32_t top) {
        if (placed.level == level)
            surface.drawChar(wrapAdd(leftPanel, placed.pen), top, placed.ch);
    });
}

} // namespace dovrik
