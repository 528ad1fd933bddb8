/*
 * Converts colours to settings text and back through one shared table of names. Writing looks for
 * the exact file value and falls back to '$' with eight hex digits; reading tries the names first,
 * in any ASCII letter case, and hands other text to textToInteger. Both directions scan the table
 * from the top, so the first matching entry wins.
 */
#include "ColorText.h"

#include "AsciiCase.h"

#include <cstddef>

namespace dovrik {

namespace {

// Takes the number from Color itself, so that the table's system colours compare equal to what
// colorToText gets from fileValue().
constexpr std::int32_t fileValue(SystemColor color)
{
    return Color::system(color).fileValue();
}

} // namespace

// Plain colours keep red in the lowest byte and blue in the third: clRed is 0x000000FF, clBlue
// 0x00FF0000. The array size has to follow the rows, as a larger one would add value-initialised
// entries that both searches visit.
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
    {fileValue(SystemColor::ActiveBorder), "clActiveBorder"},
    {fileValue(SystemColor::ActiveCaption), "clActiveCaption"},
    {fileValue(SystemColor::AppWorkspace), "clAppWorkSpace"},
    {fileValue(SystemColor::Desktop), "clBackground"},
    {fileValue(SystemColor::ButtonFace), "clBtnFace"},
    {fileValue(SystemColor::ButtonHighlight), "clBtnHighlight"},
    {fileValue(SystemColor::ButtonShadow), "clBtnShadow"},
    {fileValue(SystemColor::ButtonText), "clBtnText"},
    {fileValue(SystemColor::CaptionText), "clCaptionText"},
    {0x20000000, "clDefault"},
    {fileValue(SystemColor::GradientActiveCaption), "clGradientActiveCaption"},
    {fileValue(SystemColor::GradientInactiveCaption), "clGradientInactiveCaption"},
    {fileValue(SystemColor::GrayText), "clGrayText"},
    {fileValue(SystemColor::Highlight), "clHighlight"},
    {fileValue(SystemColor::HighlightText), "clHighlightText"},
    {fileValue(SystemColor::HotLight), "clHotLight"},
    {fileValue(SystemColor::InactiveBorder), "clInactiveBorder"},
    {fileValue(SystemColor::InactiveCaption), "clInactiveCaption"},
    {fileValue(SystemColor::InactiveCaptionText), "clInactiveCaptionText"},
    {fileValue(SystemColor::InfoBackground), "clInfoBk"},
    {fileValue(SystemColor::InfoText), "clInfoText"},
    {fileValue(SystemColor::Menu), "clMenu"},
    {fileValue(SystemColor::MenuBar), "clMenuBar"},
    {fileValue(SystemColor::MenuHighlight), "clMenuHighlight"},
    {fileValue(SystemColor::MenuText), "clMenuText"},
    {0x1FFFFFFF, "clNone"},
    {fileValue(SystemColor::ScrollBar), "clScrollBar"},
    {fileValue(SystemColor::DarkShadow3D), "cl3DDkShadow"},
    {fileValue(SystemColor::Light3D), "cl3DLight"},
    {fileValue(SystemColor::Window), "clWindow"},
    {fileValue(SystemColor::WindowFrame), "clWindowFrame"},
    {fileValue(SystemColor::WindowText), "clWindowText"},
}};

std::string colorToText(Color color)
{
    const std::int32_t value = color.fileValue();
    for (const NamedColor& entry : ColorIdents) {
        // All 32 bits count, so a value that differs from clRed only in its top byte is not
        // written as clRed.
        if (entry.value == value)
            return std::string(entry.name);
    }
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(9, '0');
    text[0] = '$';
    // Unsigned, so that the shifts bring in zeros and a negative value prints its bit pattern: -1
    // gives $FFFFFFFF.
    auto pattern = static_cast<std::uint32_t>(value);
    // Fills from the lowest digit at the right end and stops before index 0, which holds the '$'.
    // Leading zeros stay: 0x00123456 gives $00123456.
    for (std::size_t i = text.size() - 1; i > 0; --i, pattern >>= 4)
        text[i] = digits[pattern & 0xF];
    return text;
}

Color textToColor(std::string_view text)
{
    for (const NamedColor& entry : ColorIdents) {
        // The whole text must match, so a name with a space around it is not found here.
        if (equalIgnoringAsciiCase(text, entry.name))
            return Color::fromFileValue(entry.value);
    }
    return Color::fromFileValue(textToInteger(text));
}

} // namespace dovrik
