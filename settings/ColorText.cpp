#include "ColorText.h"

#include "AsciiCase.h"

#include <cstddef>

namespace dovrik {

namespace {

constexpr TColor SystemColor(int index)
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
    {SystemColor(0x0A), "clActiveBorder"},
    {SystemColor(0x02), "clActiveCaption"},
    {SystemColor(0x0C), "clAppWorkSpace"},
    {SystemColor(0x01), "clBackground"},
    {SystemColor(0x0F), "clBtnFace"},
    {SystemColor(0x14), "clBtnHighlight"},
    {SystemColor(0x10), "clBtnShadow"},
    {SystemColor(0x12), "clBtnText"},
    {SystemColor(0x09), "clCaptionText"},
    {clDefault, "clDefault"},
    {SystemColor(0x1B), "clGradientActiveCaption"},
    {SystemColor(0x1C), "clGradientInactiveCaption"},
    {SystemColor(0x11), "clGrayText"},
    {SystemColor(0x0D), "clHighlight"},
    {SystemColor(0x0E), "clHighlightText"},
    {SystemColor(0x1A), "clHotLight"},
    {SystemColor(0x0B), "clInactiveBorder"},
    {SystemColor(0x03), "clInactiveCaption"},
    {SystemColor(0x13), "clInactiveCaptionText"},
    {SystemColor(0x18), "clInfoBk"},
    {SystemColor(0x17), "clInfoText"},
    {SystemColor(0x04), "clMenu"},
    {SystemColor(0x1E), "clMenuBar"},
    {SystemColor(0x1D), "clMenuHighlight"},
    {SystemColor(0x07), "clMenuText"},
    {clNone, "clNone"},
    {SystemColor(0x00), "clScrollBar"},
    {SystemColor(0x15), "cl3DDkShadow"},
    {SystemColor(0x16), "cl3DLight"},
    {SystemColor(0x05), "clWindow"},
    {SystemColor(0x06), "clWindowFrame"},
    {SystemColor(0x08), "clWindowText"},
}};

std::string ColorToText(TColor color)
{
    for (const NamedColor& entry : ColorIdents) {
        if (entry.Value == color)
            return std::string(entry.Name);
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(9, '0');
    text[0] = '$';
    auto pattern = static_cast<std::uint32_t>(color);
    for (std::size_t i = text.size() - 1; i > 0; --i, pattern >>= 4)
        text[i] = digits[pattern & 0xF];
    return text;
}

TColor TextToColor(std::string_view text)
{
    for (const NamedColor& entry : ColorIdents) {
        if (EqualIgnoringAsciiCase(text, entry.Name))
            return entry.Value;
    }
    return TextToInteger(text);
}

} // namespace dovrik
