#include "ColorText.h"

#include "AsciiCase.h"

#include <cstddef>

namespace dovrik {

namespace {

constexpr TColor systemColor(int index)
{
    return static_cast<TColor>(0x80000000u | static_cast<unsigned>(index));
}

} // namespace

const std::array<NamedColor, 52> ColorIdents = {{
    {0x00000000, "clBlack"},
    {0x00000080, "clMaroon"},
    {0x00008000, "clGreen"},
    {0x00008080, "clOlive"},
    {0x00800000, "clNavy"},
    {0x00800080, "clPurple"},
    {0x00808000, "clTeal"},
    {0x00808080, "clGray"},
    {0x00C0C0C0, "clSilver"},
    {0x000000FF, "clRed"},
    {0x0000FF00, "clLime"},
    {0x0000FFFF, "clYellow"},
    {0x00FF0000, "clBlue"},
    {0x00FF00FF, "clFuchsia"},
    {0x00FFFF00, "clAqua"},
    {0x00FFFFFF, "clWhite"},
    {0x00C0DCC0, "clMoneyGreen"},
    {0x00F0CAA6, "clSkyBlue"},
    {0x00F0FBFF, "clCream"},
    {0x00A4A0A0, "clMedGray"},
    {systemColor(0x0A), "clActiveBorder"},
    {systemColor(0x02), "clActiveCaption"},
    {systemColor(0x0C), "clAppWorkSpace"},
    {systemColor(0x01), "clBackground"},
    {systemColor(0x0F), "clBtnFace"},
    {systemColor(0x14), "clBtnHighlight"},
    {systemColor(0x10), "clBtnShadow"},
    {systemColor(0x12), "clBtnText"},
    {systemColor(0x09), "clCaptionText"},
    {clDefault, "clDefault"},
    {systemColor(0x1B), "clGradientActiveCaption"},
    {systemColor(0x1C), "clGradientInactiveCaption"},
    {systemColor(0x11), "clGrayText"},
    {systemColor(0x0D), "clHighlight"},
    {systemColor(0x0E), "clHighlightText"},
    {systemColor(0x1A), "clHotLight"},
    {systemColor(0x0B), "clInactiveBorder"},
    {systemColor(0x03), "clInactiveCaption"},
    {systemColor(0x13), "clInactiveCaptionText"},
    {systemColor(0x18), "clInfoBk"},
    {systemColor(0x17), "clInfoText"},
    {systemColor(0x04), "clMenu"},
    {systemColor(0x1E), "clMenuBar"},
    {systemColor(0x1D), "clMenuHighlight"},
    {systemColor(0x07), "clMenuText"},
    {clNone, "clNone"},
    {systemColor(0x00), "clScrollBar"},
    {systemColor(0x15), "cl3DDkShadow"},
    {systemColor(0x16), "cl3DLight"},
    {systemColor(0x05), "clWindow"},
    {systemColor(0x06), "clWindowFrame"},
    {systemColor(0x08), "clWindowText"},
}};

std::string colorToText(TColor color)
{
    for (const NamedColor& entry : ColorIdents) {
        if (entry.value == color)
            return std::string(entry.name);
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(9, '0');
    text[0] = '$';
    auto pattern = static_cast<std::uint32_t>(color);
    for (std::size_t i = text.size() - 1; i > 0; --i, pattern >>= 4)
        text[i] = digits[pattern & 0xF];
    return text;
}

TColor textToColor(std::string_view text)
{
    for (const NamedColor& entry : ColorIdents) {
        if (equalIgnoringAsciiCase(text, entry.name))
            return entry.value;
    }
    return textToInteger(text);
}

} // namespace dovrik
