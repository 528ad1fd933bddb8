#include "PaintStereoPair.h"

#include "WrappingMath.h"

#include <cstdlib>

namespace dovrik {

namespace {

// Both stripes are 50 pixels wide whatever the panel width: they are a fixation aid for the eyes,
// not a measure of the panel.
constexpr std::int32_t StripeHalfWidth = 25;

void fillStripe(DrawingSurface& surface, std::int32_t centre, std::int32_t height)
{
    surface.fillRect(wrapSub(centre, StripeHalfWidth), 0, wrapAdd(centre, StripeHalfWidth), height);
}

} // namespace

void PaintStereoPair(const RenderSettings& settings, DrawingSurface& surface)
{
    surface.setFont(settings.font);
    const StereoLayout layout = layOutStereoPair(settings, surface);
    surface.setSize(layout.size);
    paintStereoPairArea(
        settings, layout,
        {0, 0, static_cast<std::int32_t>(layout.size.width), static_cast<std::int32_t>(layout.size.height)},
        surface);
}

void paintStereoPairArea(const RenderSettings& settings, const StereoLayout& layout, const ImageArea& area,
                         DrawingSurface& surface)
{
    surface.setBrushColor(settings.bgColor);
    surface.setBrushStyle(TBrushStyle::bsSolid);
    surface.fillRect(0, 0, area.width, area.height);

    // Every position is the pair's, moved by the area's corner in the same wrapping arithmetic, so
    // that the area shows exactly what the whole pair shows there.
    const std::int32_t leftPanel = wrapSub(settings.margin, area.left);
    const std::int32_t rightPanel =
        wrapSub(wrapAdd(wrapAdd(settings.margin, settings.wordWrap), settings.midSpace), area.left);

    if (settings.refPattern) {
        const std::int32_t stripeOffset = settings.wordWrap / 2;
        surface.setBrushColor(settings.refColor);
        fillStripe(surface, wrapAdd(leftPanel, stripeOffset), area.height);
        fillStripe(surface, wrapAdd(rightPanel, stripeOffset), area.height);
    }

    surface.setBrushStyle(TBrushStyle::bsClear);
    const std::int64_t reach = surface.inkReach();
    std::int32_t top = wrapSub(settings.margin, area.top);
    // The tops of the lines keep the geometry's wrapping 32-bit arithmetic, P included.
    const std::int32_t lineStep =
        wrapAdd(static_cast<std::int32_t>(std::abs(std::int64_t{settings.font.height})), settings.lineSpace);
    const std::size_t lineCount = layout.lineStarts.size();
    for (std::size_t line = 0; line < lineCount; ++line) {
        if (top + reach > 0 && top - reach < area.height) {
            const std::size_t end = line + 1 < lineCount ? layout.lineStarts[line + 1] : layout.chars.size();
            for (std::size_t i = layout.lineStarts[line]; i < end; ++i) {
                const PlacedChar& placed = layout.chars[i];
                const std::int32_t shift = placed.raised ? settings.shift : 0;
                surface.drawChar(wrapAdd(wrapAdd(leftPanel, placed.pen), shift), top, placed.ch);
                surface.drawChar(wrapSub(wrapAdd(rightPanel, placed.pen), shift), top, placed.ch);
            }
        }
        top = wrapAdd(top, lineStep);
    }
}

} // namespace dovrik
