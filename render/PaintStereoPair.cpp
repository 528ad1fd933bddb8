#include "PaintStereoPair.h"

#include "LineLayout.h"
#include "WrappingMath.h"

#include <cstdlib>

namespace dovrik {

namespace {

// Both stripes are 50 pixels wide whatever the panel width: they are a fixation aid for the eyes,
// not a measure of the panel.
constexpr std::int32_t StripeHalfWidth = 25;

void fillStripe(DrawingSurface& surface, std::int32_t centre, std::int32_t imageHeight)
{
    surface.fillRect(wrapSub(centre, StripeHalfWidth), 0, wrapAdd(centre, StripeHalfWidth), imageHeight);
}

} // namespace

void PaintStereoPair(const RenderSettings& settings, DrawingSurface& surface)
{
    surface.setFont(settings.font);
    surface.setBrushColor(settings.bgColor);
    surface.setBrushStyle(TBrushStyle::bsSolid);

    const LineList lines = LayoutLines(settings.text, settings.wordWrap, surface);
    const auto lineCount = static_cast<std::int64_t>(lines.size());
    const std::int64_t pitch = std::abs(std::int64_t{settings.font.height});
    const std::int64_t margins = 2 * std::int64_t{settings.margin};

    // The size alone is worked out in 64 bits, where no layout number or font height can overflow
    // it: wrapped round, a font or text far too large for any image could pass for a size too
    // small, or even for one small enough to draw.
    const std::int64_t height = lineCount * pitch + margins + (lineCount - 1) * settings.lineSpace;
    const std::int64_t width = margins + 2 * std::int64_t{settings.wordWrap} + settings.midSpace;
    surface.setSize(height, width);
    const auto imageHeight = static_cast<std::int32_t>(height);
    const auto imageWidth = static_cast<std::int32_t>(width);
    surface.fillRect(0, 0, imageWidth, imageHeight);

    const std::int32_t leftPanel = settings.margin;
    const std::int32_t rightPanel = wrapAdd(wrapAdd(settings.margin, settings.wordWrap), settings.midSpace);

    if (settings.refPattern) {
        const std::int32_t stripeOffset = settings.wordWrap / 2;
        surface.setBrushColor(settings.refColor);
        fillStripe(surface, wrapAdd(leftPanel, stripeOffset), imageHeight);
        fillStripe(surface, wrapAdd(rightPanel, stripeOffset), imageHeight);
    }

    // The depth state runs on across line ends, so a raised run that the layout broke over two lines
    // stays raised on the second.
    bool raised = false;
    surface.setBrushStyle(TBrushStyle::bsClear);
    std::int32_t top = settings.margin;
    // The tops of the lines keep the geometry's wrapping 32-bit arithmetic, P included.
    const std::int32_t lineStep = wrapAdd(static_cast<std::int32_t>(pitch), settings.lineSpace);
    for (const std::u32string& line : lines) {
        std::int32_t leftPen = leftPanel;
        std::int32_t rightPen = rightPanel;
        for (const char32_t ch : line) {
            if (ch == DepthMarker) {
                raised = !raised;
                continue;
            }
            // The displacement applies where a copy is drawn, never to the pens, so a raised run
            // pushes nothing after it.
            const std::int32_t shift = raised ? settings.shift : 0;
            const std::int32_t width = surface.charWidth(ch);
            surface.drawChar(wrapAdd(leftPen, shift), top, ch);
            leftPen = wrapAdd(leftPen, width);
            surface.drawChar(wrapSub(rightPen, shift), top, ch);
            rightPen = wrapAdd(rightPen, width);
        }
        top = wrapAdd(top, lineStep);
    }
}

} // namespace dovrik
