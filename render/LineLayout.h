// Breaking the render text into lines of at most WordWrap pixels, one character at a time.
#pragma once

#include "DepthMarks.h"
#include "DrawingSurface.h"

#include <cstdint>
#include <string>

namespace dovrik {

// Walks the text as it breaks into lines: newLine() where each line after the first opens, then,
// in order, character(ch, width) for every character the line draws and depthMark(mark) for every
// depth marker sequence, as syntax reads them. A marker sequence takes no width and is never
// measured ("##" draws a '#', which is measured); every other character is measured once. Measures
// with the surface's current font, which must already be the render's font.
template <typename NewLine, typename Character, typename Mark>
void walkLines(const std::u32string& text, DepthSyntax syntax, std::int32_t wrapWidth, DrawingSurface& surface,
               NewLine&& newLine, Character&& character, Mark&& depthMark)
{
    // 64 bits so that a line break still breaks when the wrap width is near the 32-bit limit (a
    // half-typed number field can hold anything); with realistic widths it never leaves 32 bits.
    std::int64_t runningWidth = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t ch = text[at];
        if (ch == U'\n')
            continue; // CR LF becomes a lone CR; a lone LF breaks nothing.
        if (ch == U'\r') {
            // A break only fills the running width: the next character of positive width then finds
            // no room and opens a line, so consecutive breaks collapse into one, and markers or
            // zero-width characters right after a break stay on the line before it.
            runningWidth = wrapWidth;
            continue;
        }
        if (ch == DepthMarker) {
            const MarkerSequence sequence = readMarkerSequence(text, at, syntax);
            at += sequence.length - 1;
            if (sequence.mark) {
                depthMark(*sequence.mark);
                continue;
            }
        }
        const std::int32_t width = surface.charWidth(ch);
        runningWidth += width;
        // A character of width 0 (a combining mark, say) never opens a line: it stays with the
        // character it follows, also after one wider than the wrap width or when the width is 0.
        if (runningWidth > wrapWidth && width != 0) {
            newLine();
            runningWidth = width;
        }
        character(ch, width);
    }
}

} // namespace dovrik
