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
std::int32_t roundedPixelsPerInch(double dpi)
{
    return dpi >= 1 ? static_cast<std::int32_t>(std::lround(dpi)) : designPixelsPerInch;
}

// Qt multiplies the windows' lengths and fonts by the device pixel ratio itself, so they grow only
// with the pixels per inch in device-independent pixels; the device pixels per inch would scale
// them twice.
std::int32_t windowPixelsPerInch()
{
    static const std::int32_t pixelsPerInch = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return roundedPixelsPerInch(screen ? screen->logicalDotsPerInchY() : designPixelsPerInch);
    }();
    return pixelsPerInch;
}

std::int32_t scaledTextHeight()
{
    return mulDiv(designTextHeight, windowPixelsPerInch(), designPixelsPerInch);
}

} // namespace

std::int32_t screenPixelsPerInch()
{
    static const std::int32_t pixelsPerInch = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return roundedPixelsPerInch(screen ? screen->logicalDotsPerInchY() * screen->devicePixelRatio()
                                           : designPixelsPerInch);
    }();
    return pixelsPerInch;
}

int scalePixels(int designed)
{
    return mulDiv(designed, scaledTextHeight(), designTextHeight);
}

FontDescription scaledWindowFont(const char* name, std::int32_t designedHeight)
{
    FontDescription font;
    font.name = name;
    font.height = mulDiv(designedHeight, windowPixelsPerInch(), designPixelsPerInch);
    font.style = FontStyles{};
    return font;
}

QFont windowFont()
{
    return matchFont(scaledWindowFont(), FontTarget::Screen);
}

QFont shownRenderFont(const FontDescription& font)
{
    FontDescription shown = font;
    shown.height = mulDiv(font.height, windowPixelsPerInch(), screenPixelsPerInch());
    return matchFont(shown, FontTarget::Screen);
}

} // namespace dovrik
