#include "PaintStereoPair.h"

#include "LineLayout.h"
#include "WrappingMath.h"

#include <cstdlib>

namespace dovrik {

namespace {

// Both stripes are 50 pixels wide whatever the panel width: they are a fixation aid for the eyes,
// not a measure of the panel.
constexpr std::int32_t StripeHalfWidth = 25;

void FillStripe(DrawingSurface& surface, std::int32_t centre, std::int32_t imageHeight)
{
    surface.FillRect(WrapSub(centre, StripeHalfWidth), 0, WrapAdd(centre, StripeHalfWidth), imageHeight);
}

} // namespace

void PaintStereoPair(const RenderSettings& settings, DrawingSurface& surface)
{
    surface.SetFont(settings.Font);
    surface.SetBrushColor(settings.BGColor);
    surface.SetBrushStyle(TBrushStyle::bsSolid);

    const LineList lines = LayoutLines(settings.Text, settings.WordWrap, surface);
    const auto lineCount = static_cast<std::int64_t>(lines.size());
    const std::int64_t pitch = std::abs(std::int64_t{settings.Font.Height});
    const std::int64_t margins = 2 * std::int64_t{settings.Margin};

    // The size alone is worked out in 64 bits, where no layout number or font height can overflow
    // it: wrapped round, a font or text far too large for any image could pass for a size too
    // small, or even for one small enough to draw.
    const std::int64_t height = lineCount * pitch + margins + (lineCount - 1) * settings.LineSpace;
    const std::int64_t width = margins + 2 * std::int64_t{settings.WordWrap} + settings.MidSpace;
    surface.SetSize(height, width);
    const auto imageHeight = static_cast<std::int32_t>(height);
    const auto imageWidth = static_cast<std::int32_t>(width);
    surface.FillRect(0, 0, imageWidth, imageHeight);

    const std::int32_t leftPanel = settings.Margin;
    const std::int32_t rightPanel = WrapAdd(WrapAdd(settings.Margin, settings.WordWrap), settings.MidSpace);

    if (settings.RefPattern) {
        const std::int32_t stripeOffset = settings.WordWrap / 2;
        surface.SetBrushColor(settings.RefColor);
        FillStripe(surface, WrapAdd(leftPanel, stripeOffset), imageHeight);
        FillStripe(surface, WrapAdd(rightPanel, stripeOffset), imageHeight);
    }

    // The depth state runs on across line ends, so a raised run that the layout broke over two lines
    // stays raised on the second.
    bool raised = false;
    surface.SetBrushStyle(TBrushStyle::bsClear);
    std::int32_t top = settings.Margin;
    // The tops of the lines keep the geometry's wrapping 32-bit arithmetic, P included.
    const std::int32_t lineStep = WrapAdd(static_cast<std::int32_t>(pitch), settings.LineSpace);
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
            const std::int32_t shift = raised ? settings.Shift : 0;
            const std::int32_t width = surface.CharWidth(ch);
            surface.DrawChar(WrapAdd(leftPen, shift), top, ch);
            leftPen = WrapAdd(leftPen, width);
            surface.DrawChar(WrapSub(rightPen, shift), top, ch);
            rightPen = WrapAdd(rightPen, width);
        }
        top = WrapAdd(top, lineStep);
    }
}

} // namespace dovrik
