#include "FakeSurface.h"

void FakeSurface::setSize(std::int64_t height, std::int64_t width)
{
    calls.push_back("SetSize");
    askedHeight = height;
    askedWidth = width;
    if (height < 1 || width < 1 || width > maxPixels / height)
        throw std::runtime_error("size refused");
    this->height = static_cast<std::int32_t>(height);
    this->width = static_cast<std::int32_t>(width);
}

void FakeSurface::setFont(const FontDescription& font)
{
    calls.push_back("SetFont");
    this->font = font;
}

void FakeSurface::fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    calls.push_back("FillRect");
    if (brushStyle_ == TBrushStyle::bsSolid)
        fills.push_back({brushColor_, left, top, right, bottom});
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
