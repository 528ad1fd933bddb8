#include "ui/WindowScale.h"

#include "render/FontSize.h"
#include "surface/FontMatcher.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

constexpr std::int32_t designPixelsPerInch = 96;
constexpr std::int32_t designTextHeight = 12;

std::int32_t ScaledTextHeight()
{
    return MulDiv(designTextHeight, ScreenPixelsPerInch(), designPixelsPerInch);
}

} // namespace

std::int32_t ScreenPixelsPerInch()
{
    static const std::int32_t pixelsPerInch = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double dpi = screen ? screen->logicalDotsPerInchY() : designPixelsPerInch;
        return dpi >= 1 ? static_cast<std::int32_t>(std::lround(dpi)) : designPixelsPerInch;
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
    font.Height = MulDiv(designedHeight, ScreenPixelsPerInch(), designPixelsPerInch);
    font.Style = 0;
    return font;
}

QFont WindowFont()
{
    return MatchFont(ScaledWindowFont());
}
