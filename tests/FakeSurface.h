// A drawing surface for the core's tests: every character has a fixed width unless told otherwise,
// and every operation is recorded so that a test can check what a render did, in order.
#pragma once

#include "DrawingSurface.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace dovrik;

struct FakeFill {
    TColor Color;
    std::int32_t Left, Top, Right, Bottom;
    friend bool operator==(const FakeFill&, const FakeFill&) = default;
};

struct FakeDraw {
    std::int32_t X, Y;
    char32_t Ch;
    TColor Color;
    friend bool operator==(const FakeDraw&, const FakeDraw&) = default;
};

class FakeSurface final : public DrawingSurface {
public:
    explicit FakeSurface(std::int32_t charWidth = 8) : charWidth_(charWidth) {}

    void SetSize(std::int64_t height, std::int64_t width) override;
    void SetFont(const FontDescription& font) override;
    void SetBrushColor(TColor color) override { brushColor_ = color; }
    void SetBrushStyle(TBrushStyle style) override { brushStyle_ = style; }
    void FillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    std::int32_t CharWidth(char32_t ch) override;
    void DrawChar(std::int32_t x, std::int32_t y, char32_t ch) override;

    // Characters that measure differently from the rest.
    std::map<char32_t, std::int32_t> Widths;
    // SetSize refuses sizes with more pixels than this, as a real surface refuses huge images; at
    // most INT32_MAX, so that a granted size fits in 32 bits.
    std::int64_t MaxPixels = std::int64_t{1} << 24;

    // The last size asked for, granted or not.
    std::int64_t AskedWidth = 0;
    std::int64_t AskedHeight = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    FontDescription Font;
    std::vector<FakeFill> Fills;
    std::vector<FakeDraw> Draws;
    // Every call by name, in order, for checks on the order of steps.
    std::vector<std::string> Calls;
    std::int32_t CharWidthCalls = 0;

private:
    std::int32_t charWidth_;
    TColor brushColor_ = clWhite;
    TBrushStyle brushStyle_ = TBrushStyle::bsSolid;
};
