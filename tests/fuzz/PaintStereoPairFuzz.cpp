// The whole render on the fake surface with any text and settings. A real surface clips whatever
// falls outside it, so the fake cannot catch a stray pixel; what it checks instead is what a stray
// pixel would come from: nothing is painted before the size is granted or after it is refused, the
// background covers exactly the granted size, every copy stands where its line and depth put it, and
// with the number fields' ranges every character cell lies inside the image. A part of the image
// gets what the whole image gets there.
#include "FuzzSupport.h"

#include "FakeSurface.h"
#include "LayoutFields.h"
#include "LinesOf.h"
#include "PaintStereoPair.h"
#include "PairLayout.h"
#include "WrappingMath.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

using namespace dovrik;

namespace {

// The painter steps from line to line by adding; the fuzzer's own reckoning multiplies, wrapping as
// the 32-bit image geometry does, to reach the same top another way.
constexpr std::int32_t wrapMul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

struct Case {
    std::u32string text;
    RenderSettings settings;
    std::array<std::int32_t, 4> widths; // by the code point's two lowest bits
    bool inRange = false;
};

// The first byte chooses between the values the main window keeps (layout numbers in their ranges,
// font heights and character widths of real fonts) and any 32-bit values.
Case readCase(FuzzInput& input)
{
    Case c;
    const std::uint8_t mode = input.byte();
    c.inRange = (mode & 1) != 0;
    RenderSettings& s = c.settings;
    for (const LayoutField& field : LayoutFields) {
        const std::int32_t raw = input.int32();
        const auto span = static_cast<std::uint32_t>(field.max - field.min + 1);
        s.*field.member =
            c.inRange ? field.min + static_cast<std::int32_t>(static_cast<std::uint32_t>(raw) % span) : raw;
    }
    const std::int32_t height = input.int32();
    s.font.height = c.inRange ? height % 97 : height;
    s.font.color = Color::fromFileValue(input.int32());
    s.pageColor = Color::fromFileValue(input.int32());
    s.stripeColor = Color::fromFileValue(input.int32());
    s.referenceStripes = (mode & 2) != 0;
    s.depth = (mode & 4) != 0 ? DepthSyntax::Levels : DepthSyntax::Marker;
    for (std::int32_t& width : c.widths)
        width = c.inRange ? input.byte() % 40 : input.int32() & 0x7FFFFFFF;
    c.text = input.text32();
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const Case c = readCase(input);
    const RenderSettings& s = c.settings;
    const auto widthOf = [&c](char32_t ch) { return c.widths[ch & 3]; };

    FakeSurface surface;
    for (const char32_t ch : c.text)
        surface.widths[ch] = widthOf(ch);
    // The previous image, which a refused size must leave as it is.
    surface.width = 7;
    surface.height = 5;

    bool refused = false;
    try {
        PaintStereoPair(c.text, s, surface);
    } catch (const std::runtime_error& error) {
        FUZZ_CHECK(std::string(error.what()) == "size refused");
        refused = true;
    }
    FUZZ_CHECK(surface.calls.size() >= 2 && surface.calls[0] == "SetFont" && surface.calls[1] == "SetSize");
    FUZZ_CHECK(std::count(surface.calls.begin(), surface.calls.end(), "SetSize") == 1);
    FUZZ_CHECK(surface.font == s.font);

    // The size asked for is the image's geometry, exact in 64 bits, and the render is refused
    // exactly when the surface refuses that size.
    FakeSurface measure;
    measure.widths = surface.widths;
    const ItemLines lines = itemLinesOf(c.text, s.panelWidth, measure, s.depth);
    const auto n = static_cast<std::int64_t>(lines.size());
    const std::int64_t pitch = std::abs(std::int64_t{s.font.height});
    const std::int64_t askedWidth = 2 * std::int64_t{s.margin} + 2 * std::int64_t{s.panelWidth} + s.panelGap;
    const std::int64_t askedHeight = n * pitch + 2 * std::int64_t{s.margin} + (n - 1) * s.lineSpace;
    FUZZ_CHECK(surface.asked == (PixelSize{askedWidth, askedHeight}));
    FUZZ_CHECK(refused ==
               (askedWidth < 1 || askedHeight < 1 || askedWidth > surface.maxPixels / askedHeight));
    if (refused) {
        FUZZ_CHECK(surface.calls.size() == 2);
        FUZZ_CHECK(surface.width == 7 && surface.height == 5);
        return 0;
    }
    const std::int32_t width = surface.width;
    const std::int32_t height = surface.height;

    // Every pixel of the granted size gets the background first; then the stripes, full height and
    // 50 pixels wide, and nothing else.
    FUZZ_CHECK(!surface.fills.empty());
    FUZZ_CHECK(surface.fills[0] == (FakeFill{s.pageColor, 0, 0, width, height}));
    FUZZ_CHECK(surface.fills.size() == (s.referenceStripes ? 3u : 1u));
    for (std::size_t i = 1; i < surface.fills.size(); ++i) {
        const FakeFill& stripe = surface.fills[i];
        FUZZ_CHECK(stripe.color == s.stripeColor && stripe.top == 0 && stripe.bottom == height);
        FUZZ_CHECK(wrapSub(stripe.right, stripe.left) == 50);
    }
    const auto fills = static_cast<std::ptrdiff_t>(surface.fills.size());
    FUZZ_CHECK(std::count(surface.calls.begin(), surface.calls.begin() + 2 + fills, "FillRect") == fills);

    // Each drawn character twice, left copy first, in the font's colour, on its line's top; the
    // copies stand WordWrap + MidSpace apart, less twice the level's displacement: the level is 1
    // after a flip from 0, 0 after a flip from any other, n after "#n"; its displacement is level ×
    // Shift, exact and then wrapped. The left pen starts each line at the margin and moves by plain
    // widths. The tops keep the geometry's 32-bit arithmetic.
    FUZZ_CHECK(width == askedWidth && height == askedHeight);
    const std::int32_t lineStep = wrapAdd(static_cast<std::int32_t>(pitch), s.lineSpace);
    const std::int32_t panelDistance = wrapAdd(s.panelWidth, s.panelGap);
    std::size_t next = 0;
    std::int64_t level = 0;
    bool allInside = c.inRange && s.shift <= s.margin + s.panelWidth + s.panelGap;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::int32_t top = wrapAdd(s.margin, wrapMul(static_cast<std::int32_t>(k), lineStep));
        std::int32_t pen = s.margin;
        std::int64_t lineWidth = 0;
        for (const LineItem& item : lines[k])
            lineWidth += item.mark ? 0 : widthOf(item.ch);
        allInside = allInside && lineWidth <= s.panelWidth;
        for (const LineItem& item : lines[k]) {
            if (item.mark) {
                level = item.mark->flips ? (level == 0 ? 1 : 0) : item.mark->level;
                allInside = allInside && level >= 0 && level <= 1;
                continue;
            }
            const char32_t ch = item.ch;
            FUZZ_CHECK(next + 2 <= surface.draws.size());
            const FakeDraw& left = surface.draws[next++];
            const FakeDraw& right = surface.draws[next++];
            const auto shift = static_cast<std::int32_t>(static_cast<std::uint32_t>(level * s.shift));
            FUZZ_CHECK(left == (FakeDraw{wrapAdd(pen, shift), top, ch, s.font.color}));
            FUZZ_CHECK(right ==
                       (FakeDraw{wrapSub(wrapAdd(pen, panelDistance), shift), top, ch, s.font.color}));
            pen = wrapAdd(pen, widthOf(ch));
        }
    }
    FUZZ_CHECK(next == surface.draws.size());
    FUZZ_CHECK(std::count(surface.calls.begin(), surface.calls.end(), "DrawChar") ==
               static_cast<std::ptrdiff_t>(next));

    if (allInside) {
        for (const FakeDraw& draw : surface.draws) {
            FUZZ_CHECK(draw.x >= 0 && std::int64_t{draw.x} + widthOf(draw.ch) <= width);
            FUZZ_CHECK(draw.y >= 0 && std::int64_t{draw.y} + pitch <= height);
        }
    }

    // A part of the image, placed and sized by the colours' bits, gets the whole image's fills and
    // the characters of the lines whose ink can reach it, in the same order, moved by its corner.
    const auto pick = [](std::int32_t seed, std::int32_t range) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) %
                                         static_cast<std::uint32_t>(range));
    };
    ImageArea area;
    area.left = pick(s.pageColor.fileValue(), width);
    area.top = pick(s.stripeColor.fileValue(), height);
    area.width = 1 + pick(s.pageColor.fileValue() >> 7, width - area.left);
    area.height = 1 + pick(s.stripeColor.fileValue() >> 7, height - area.top);
    FakeSurface part;
    part.widths = surface.widths;
    part.reach = pick(s.font.color.fileValue(), 64);
    part.setFont(s.font);
    const PairLayout layout = layOutStereoPair(c.text, s, part);
    FUZZ_CHECK(layout.geometry.pair == (PixelSize{width, height}));
    FUZZ_CHECK(layout.geometry.singlePanel == (PixelSize{2 * std::int64_t{s.margin} + s.panelWidth, height}));
    paintStereoPairArea(s, layout, area, part);
    FUZZ_CHECK(part.fills.size() == surface.fills.size());
    FUZZ_CHECK(part.fills[0] == (FakeFill{s.pageColor, 0, 0, area.width, area.height}));
    for (std::size_t i = 1; i < part.fills.size(); ++i) {
        const FakeFill& stripe = surface.fills[i];
        FUZZ_CHECK(part.fills[i] == (FakeFill{stripe.color, wrapSub(stripe.left, area.left), 0,
                                              wrapSub(stripe.right, area.left), area.height}));
    }
    std::size_t partNext = 0;
    for (const FakeDraw& draw : surface.draws) {
        const std::int64_t y = wrapSub(draw.y, area.top);
        if (y + part.reach <= 0 || y - part.reach >= area.height)
            continue;
        FUZZ_CHECK(partNext < part.draws.size());
        FUZZ_CHECK(part.draws[partNext++] ==
                   (FakeDraw{wrapSub(draw.x, area.left), static_cast<std::int32_t>(y), draw.ch, draw.color}));
    }
    FUZZ_CHECK(partNext == part.draws.size());
    return 0;
}
