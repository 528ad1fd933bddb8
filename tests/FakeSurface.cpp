/*
 * Answers measurements from a table or a fixed width and logs drawing steps in the order they
 * come. A drawn character takes its colour from the last font set, and measuring raises a counter
 * without joining the call list.
 */
#include "FakeSurface.h"

void FakeSurface::setSize(PixelSize size)
{
    calls.push_back("SetSize");
    asked = size;
    // Height is known to be positive before it divides, and dividing avoids an overflowing
    // product.
    if (size.height < 1 || size.width < 1 || size.width > maxPixels / size.height)
        throw std::runtime_error("size refused");
    height = static_cast<std::int32_t>(size.height);
    width = static_cast<std::int32_t>(size.width);
}

void FakeSurface::setFont(const FontDescription& chosen)
{
    calls.push_back("SetFont");
    font = chosen;
}

void FakeSurface::fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                           Color color)
{
    calls.push_back("FillRect");
    fills.push_back({color, left, top, right, bottom});
}

std::int32_t FakeSurface::charWidth(char32_t ch)
{
    ++charWidthCalls;
    const auto found = widths.find(ch);
    return found == widths.end() ? charWidth_ : found->second;
}

void FakeSurface::drawChar(std::int32_t x, std::int32_t y, char32_t ch)
{
    calls.push_back("DrawChar");
    draws.push_back({x, y, ch, font.color});
}
