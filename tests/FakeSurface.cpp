#include "FakeSurface.h"

void FakeSurface::SetSize(std::int64_t height, std::int64_t width)
{
    Calls.push_back("SetSize");
    AskedHeight = height;
    AskedWidth = width;
    if (height < 1 || width < 1 || width > MaxPixels / height)
        throw std::runtime_error("size refused");
    Height = static_cast<std::int32_t>(height);
    Width = static_cast<std::int32_t>(width);
}

void FakeSurface::SetFont(const FontDescription& font)
{
    Calls.push_back("SetFont");
    Font = font;
}

void FakeSurface::FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    Calls.push_back("FillRect");
    if (brushStyle_ == TBrushStyle::bsSolid)
        Fills.push_back({brushColor_, left, top, right, bottom});
}

std::int32_t FakeSurface::CharWidth(char32_t ch)
{
    ++CharWidthCalls;
    const auto found = Widths.find(ch);
    return found == Widths.end() ? charWidth_ : found->second;
}

void FakeSurface::DrawChar(std::int32_t x, std::int32_t y, char32_t ch)
{
    Calls.push_back("DrawChar");
    Draws.push_back({x, y, ch, Font.Color});
}
