#include "LineLayout.h"

namespace dovrik {

LineList LayoutLines(const std::u32string& text, std::int32_t wordWrap, DrawingSurface& surface)
{
    LineList lines(1);
    // 64 bits so that a line break still breaks when the wrap width is near the 32-bit limit (a
    // half-typed number field can hold anything); with realistic widths it never leaves 32 bits.
    std::int64_t runningWidth = 0;
    for (const char32_t ch : text) {
        if (ch == U'\n')
            continue; // CR LF becomes a lone CR; a lone LF breaks nothing.
        if (ch == U'\r') {
            // A break only fills the running width: the next character of positive width then finds
            // no room and opens a line, so consecutive breaks collapse into one, and markers or
            // zero-width characters right after a break stay on the line before it.
            runningWidth = wordWrap;
            continue;
        }
        if (ch == DepthMarker) {
            lines.back() += ch;
            continue;
        }
        const std::int32_t width = surface.charWidth(ch);
        runningWidth += width;
        // A character of width 0 (a combining mark, say) never opens a line: it stays with the
        // character it follows, also after one wider than the wrap width or when the width is 0.
        if (runningWidth <= wordWrap || width == 0) {
            lines.back() += ch;
        } else {
            lines.emplace_back(1, ch);
            runningWidth = width;
        }
    }
    return lines;
}

} // namespace dovrik
