#include "WindowScale.h"

#include "FontMatcher.h"
#include "FontSize.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace dovrik {

namespace {

constexpr std::int32_t designPixelsPerInch = 96;
constexpr std::int32_t designTextHeight = 12;

// 96 for a screen that reports no pixels per inch.
std::int32_t RoundedPixelsPerInch(double dpi)
{
    return dpi >= 1 ? static_cast<std::int32_t>(std::lround(dpi)) : designPixelsPerInch;
}

// Qt multiplies the windows' lengths and fonts by the device pixel ratio itself, so they grow only
// with the pixels per inch in device-independent pixels; the device pixels per inch would scale
// them twice.
std::int32_t WindowPixelsPerInch()
{
    static const std::int32_t pixelsPerInch = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return RoundedPixelsPerInch(screen ? screen->logicalDotsPerInchY() : designPixelsPerInch);
    }();
    return pixelsPerInch;
}

std::int32_t ScaledTextHeight()
{
    return MulDiv(designTextHeight, WindowPixelsPerInch(), designPixelsPerInch);
}

} // namespace

std::int32_t ScreenPixelsPerInch()
{
    static const std::int32_t pixelsPerInch = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return RoundedPixelsPerInch(screen ? screen->logicalDotsPerInchY() * screen->devicePixelRatio()
                                           : designPixelsPerInch);
    }();
    return pixelsPerInch;
}

int ScalePixels(int designed)
{
    return MulDiv(designed, ScaledTextHeight(), designTextHeight);
}

FontDescription ScaledWindowFont(const char* name, std::int32_t designedHeight)
{
    FontDescription font;
    font.Name = name;
    font.Height = MulDiv(designedHeight, WindowPixelsPerInch(), designPixelsPerInch);
    font.Style = 0;
    return font;
}

QFont WindowFont()
{
    return MatchFont(ScaledWindowFont());
}

QFont ShownRenderFont(const FontDescription& font)
{
    FontDescription shown = font;
    shown.Height = MulDiv(font.Height, WindowPixelsPerInch(), ScreenPixelsPerInch());
    return MatchFont(shown);
}

} // namespace dovrik
