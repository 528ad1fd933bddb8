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
    Color color;
    std::int32_t left, top, right, bottom;
    friend bool operator==(const FakeFill&, const FakeFill&) = default;
};

struct FakeDraw {
    std::int32_t x, y;
    char32_t ch;
    Color color;
    friend bool operator==(const FakeDraw&, const FakeDraw&) = default;
};

class FakeSurface final : public DrawingSurface {
public:
    explicit FakeSurface(std::int32_t charWidth = 8) : charWidth_(charWidth) {}

    void setSize(PixelSize size) override;
    void setFont(const FontDescription& chosen) override;
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  Color color) override;
    std::int32_t charWidth(char32_t ch) override;
    void drawChar(std::int32_t x, std::int32_t y, char32_t ch) override;
    std::int64_t inkReach() const override { return reach; }

    // Characters that measure differently from the rest.
    std::map<char32_t, std::int32_t> widths;
    // setSize refuses sizes with more pixels than this, as a real surface refuses huge images; at
    // most INT32_MAX, so that a granted size fits in 32 bits.
    std::int64_t maxPixels = std::int64_t{1} << 24;
    // By default farther than any 32-bit place, so that a render draws every line wherever it is.
    std::int64_t reach = std::int64_t{1} << 40;

    // The last size asked for, granted or not.
    PixelSize asked;
    std::int32_t width = 0;
    std::int32_t height = 0;
    FontDescription font;
    std::vector<FakeFill> fills;
    std::vector<FakeDraw> draws;
    // Every call by name, in order, for checks on the order of steps.
    std::vector<std::string> calls;
    std::int32_t charWidthCalls = 0;

private:
    std::int32_t charWidth_;
};
