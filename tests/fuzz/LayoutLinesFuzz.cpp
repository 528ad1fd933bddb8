// walkLines with any text, any wrap width and character widths picked by the input. The checks
// describe a correct layout without repeating its steps: what goes into the lines, where a line may
// end, and how wide it may be.
#include "FuzzSupport.h"

#include "FakeSurface.h"
#include "LinesOf.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace dovrik;

namespace {

struct Case {
    std::int32_t panelWidth;
    std::array<std::int32_t, 4> widths; // by the code point's two lowest bits
    std::u32string text;
};

// The first byte chooses between small values, where wrapping is dense, and any 32-bit values.
Case readCase(FuzzInput& input)
{
    Case c;
    const std::uint8_t mode = input.byte();
    const std::int32_t wrap = input.int32();
    c.panelWidth = mode & 1 ? wrap : wrap % 256;
    for (std::int32_t& width : c.widths)
        width = mode & 2 ? input.int32() & 0x7FFFFFFF : input.byte() % 32;
    c.text = input.text32();
    return c;
}

bool isBreak(char32_t ch)
{
    return ch == U'\r' || ch == U'\n';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const Case c = readCase(input);
    FakeSurface surface;
    const auto widthOf = [&c](char32_t ch) -> std::int64_t {
        return ch == DepthMarker ? 0 : c.widths[ch & 3];
    };
    for (const char32_t ch : c.text)
        surface.widths[ch] = c.widths[ch & 3];

    const LineList lines = linesOf(c.text, c.panelWidth, surface);
    FUZZ_CHECK(!lines.empty());
    FUZZ_CHECK(surface.calls.empty()); // measures only

    std::u32string joined;
    std::vector<std::int64_t> lineWidths;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::u32string& line = lines[k];
        FUZZ_CHECK(std::none_of(line.begin(), line.end(), isBreak));
        joined += line;
        std::int64_t width = 0;
        int positive = 0;
        for (const char32_t ch : line) {
            width += widthOf(ch);
            positive += widthOf(ch) > 0 ? 1 : 0;
        }
        lineWidths.push_back(width);
        // A later line is opened by a character of positive width. A line measures more than the
        // wrap width only when that opener is its one character of positive width; the first line
        // has no opener, so it never does while it holds any.
        if (k > 0)
            FUZZ_CHECK(!line.empty() && widthOf(line[0]) > 0);
        if (positive > (k > 0 ? 1 : 0))
            FUZZ_CHECK(width <= c.panelWidth);
    }
    std::u32string withoutBreaks = c.text;
    std::erase_if(withoutBreaks, isBreak);
    FUZZ_CHECK(joined == withoutBreaks);

    // Walk the text against the lines: after a line break nothing of positive width joins the
    // current line, and a line that saw no break ends only where the next opener does not fit.
    std::size_t lineIndex = 0;
    std::size_t inLine = 0;
    bool breakSeen = false;
    for (const char32_t ch : c.text) {
        if (ch == U'\n')
            continue;
        if (ch == U'\r') {
            breakSeen = true;
            continue;
        }
        if (inLine == lines[lineIndex].size()) {
            FUZZ_CHECK(breakSeen || lineWidths[lineIndex] + widthOf(ch) > c.panelWidth);
            ++lineIndex;
            inLine = 0;
            breakSeen = false;
        } else if (widthOf(ch) > 0) {
            FUZZ_CHECK(!breakSeen);
        }
        ++inLine;
    }
    FUZZ_CHECK(lineIndex + 1 == lines.size());

    // The levels syntax: its marker sequences spell the text back, take no width, and break no rule
    // of the lines; a '#' it draws ("##") is measured as any character is.
    surface.widths[DepthMarker] = c.widths[DepthMarker & 3];
    const ItemLines items = itemLinesOf(c.text, c.panelWidth, surface, DepthSyntax::Levels);
    std::u32string spelledText;
    for (std::size_t k = 0; k < items.size(); ++k) {
        spelledText += spelled(items[k], DepthSyntax::Levels);
        std::int64_t width = 0;
        int positive = 0;
        for (const LineItem& item : items[k]) {
            FUZZ_CHECK(item.width == (item.mark ? 0 : c.widths[item.ch & 3]));
            FUZZ_CHECK(!item.mark || (item.mark->level >= -9 && item.mark->level <= 9));
            width += item.width;
            positive += item.width > 0 ? 1 : 0;
        }
        if (k > 0)
            FUZZ_CHECK(!items[k].empty() && items[k][0].width > 0);
        if (positive > (k > 0 ? 1 : 0))
            FUZZ_CHECK(width <= c.panelWidth);
    }
    FUZZ_CHECK(spelledText == withoutBreaks);
    return 0;
}
