// The whole render on the fake surface with any text and settings. A real surface clips whatever
// falls outside it, so the fake cannot catch a stray pixel; what it checks instead is what a stray
// pixel would come from: nothing is painted before the size is granted or after it is refused, the
// background covers exactly the granted size, every copy stands where its line and depth put it, and
// with the number fields' ranges every character cell lies inside the image.
#include "FuzzSupport.h"

#include "FakeSurface.h"
#include "LayoutFields.h"
#include "LineLayout.h"
#include "PaintStereoPair.h"
#include "WrappingMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

using namespace dovrik;

namespace {

struct Case {
    RenderSettings Settings;
    std::array<std::int32_t, 4> Widths; // by the code point's two lowest bits
    bool InRange = false;
};

// The first byte chooses between the values the main window keeps (layout numbers in their ranges,
// font heights and character widths of real fonts) and any 32-bit values.
Case ReadCase(FuzzInput& input)
{
    Case c;
    const std::uint8_t mode = input.Byte();
    c.InRange = (mode & 1) != 0;
    RenderSettings& s = c.Settings;
    for (const LayoutField& field : LayoutFields) {
        const std::int32_t raw = input.Int32();
        const auto span = static_cast<std::uint32_t>(field.Max - field.Min + 1);
        s.*field.Member =
            c.InRange ? field.Min + static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) % span) : raw;
    }
    const std::int32_t height = input.Int32();
    s.Font.Height = c.InRange ? height % 97 : height;
    s.Font.Color = input.Int32();
    s.BGColor = input.Int32();
    s.RefColor = input.Int32();
    s.RefPattern = (mode & 2) != 0;
    for (std::int32_t& width : c.Widths)
        width = c.InRange ? input.Byte() % 40 : input.Int32() & 0x7FFFFFFF;
    s.Text = input.Text32();
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const Case c = ReadCase(input);
    const RenderSettings& s = c.Settings;
    const auto widthOf = [&c](char32_t ch) { return c.Widths[ch & 3]; };

    FakeSurface surface;
    for (const char32_t ch : s.Text)
        surface.Widths[ch] = widthOf(ch);
    // The previous image, which a refused size must leave as it is.
    surface.Width = 7;
    surface.Height = 5;

    bool refused = false;
    try {
        PaintStereoPair(s, surface);
    } catch (const std::runtime_error& error) {
        FUZZ_CHECK(std::string(error.what()) == "size refused");
        refused = true;
    }
    FUZZ_CHECK(surface.Calls.size() >= 2 && surface.Calls[0] == "SetFont" && surface.Calls[1] == "SetSize");
    FUZZ_CHECK(std::count(surface.Calls.begin(), surface.Calls.end(), "SetSize") == 1);
    FUZZ_CHECK(surface.Font == s.Font);

    // The size asked for is the image's geometry, exact in 64 bits, and the render is refused
    // exactly when the surface refuses that size.
    FakeSurface measure;
    measure.Widths = surface.Widths;
    const LineList lines = LayoutLines(s.Text, s.WordWrap, measure);
    const auto n = static_cast<std::int64_t>(lines.size());
    const std::int64_t pitch = std::abs(std::int64_t{s.Font.Height});
    const std::int64_t askedWidth = 2 * std::int64_t{s.Margin} + 2 * std::int64_t{s.WordWrap} + s.MidSpace;
    const std::int64_t askedHeight = n * pitch + 2 * std::int64_t{s.Margin} + (n - 1) * s.LineSpace;
    FUZZ_CHECK(surface.AskedWidth == askedWidth && surface.AskedHeight == askedHeight);
    FUZZ_CHECK(refused ==
               (askedWidth < 1 || askedHeight < 1 || askedWidth > surface.MaxPixels / askedHeight));
    if (refused) {
        FUZZ_CHECK(surface.Calls.size() == 2);
        FUZZ_CHECK(surface.Width == 7 && surface.Height == 5);
        return 0;
    }
    const std::int32_t width = surface.Width;
    const std::int32_t height = surface.Height;

    // Every pixel of the granted size gets the background first; then the stripes, full height and
    // 50 pixels wide, and nothing else.
    FUZZ_CHECK(!surface.Fills.empty());
    FUZZ_CHECK(surface.Fills[0] == (FakeFill{s.BGColor, 0, 0, width, height}));
    FUZZ_CHECK(surface.Fills.size() == (s.RefPattern ? 3u : 1u));
    for (std::size_t i = 1; i < surface.Fills.size(); ++i) {
        const FakeFill& stripe = surface.Fills[i];
        FUZZ_CHECK(stripe.Color == s.RefColor && stripe.Top == 0 && stripe.Bottom == height);
        FUZZ_CHECK(WrapSub(stripe.Right, stripe.Left) == 50);
    }
    const auto fills = static_cast<std::ptrdiff_t>(surface.Fills.size());
    FUZZ_CHECK(std::count(surface.Calls.begin(), surface.Calls.begin() + 2 + fills, "FillRect") == fills);

    // Each drawn character twice, left copy first, in the font's colour, on its line's top; the
    // copies stand WordWrap + MidSpace apart, less twice the shift after an odd number of markers;
    // the left pen starts each line at the margin and moves by plain widths. The tops keep the
    // geometry's 32-bit arithmetic.
    FUZZ_CHECK(width == askedWidth && height == askedHeight);
    const std::int32_t lineStep = WrapAdd(static_cast<std::int32_t>(pitch), s.LineSpace);
    const std::int32_t panelDistance = WrapAdd(s.WordWrap, s.MidSpace);
    std::size_t next = 0;
    bool raised = false;
    bool allInside = c.InRange && s.Shift <= s.Margin + s.WordWrap + s.MidSpace;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::int32_t top = WrapAdd(s.Margin, WrapMul(static_cast<std::int32_t>(k), lineStep));
        std::int32_t pen = s.Margin;
        std::int64_t lineWidth = 0;
        for (const char32_t ch : lines[k])
            lineWidth += ch == DepthMarker ? 0 : widthOf(ch);
        allInside = allInside && lineWidth <= s.WordWrap;
        for (const char32_t ch : lines[k]) {
            if (ch == DepthMarker) {
                raised = !raised;
                continue;
            }
            FUZZ_CHECK(next + 2 <= surface.Draws.size());
            const FakeDraw& left = surface.Draws[next++];
            const FakeDraw& right = surface.Draws[next++];
            const std::int32_t shift = raised ? s.Shift : 0;
            FUZZ_CHECK(left == (FakeDraw{WrapAdd(pen, shift), top, ch, s.Font.Color}));
            FUZZ_CHECK(right ==
                       (FakeDraw{WrapSub(WrapAdd(pen, panelDistance), shift), top, ch, s.Font.Color}));
            pen = WrapAdd(pen, widthOf(ch));
        }
    }
    FUZZ_CHECK(next == surface.Draws.size());
    FUZZ_CHECK(std::count(surface.Calls.begin(), surface.Calls.end(), "DrawChar") ==
               static_cast<std::ptrdiff_t>(next));

    if (allInside) {
        for (const FakeDraw& draw : surface.Draws) {
            FUZZ_CHECK(draw.X >= 0 && std::int64_t{draw.X} + widthOf(draw.Ch) <= width);
            FUZZ_CHECK(draw.Y >= 0 && std::int64_t{draw.Y} + pitch <= height);
        }
    }
    return 0;
}
