#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace dovrik {

namespace {

struct PaletteColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role; // NoRole: the index names no system colour
};

constexpr PaletteColor active(QPalette::ColorRole role)
{
    return {QPalette::Active, role};
}

// Indexed by the system colour index. Qt's palette has fewer roles than Windows has system colours,
// so several indexes share the role whose part of a window they paint.
constexpr std::array<PaletteColor, 31> SystemColorRoles = {{
    active(QPalette::Button),                        // 0 clScrollBar
    active(QPalette::Dark),                          // 1 clBackground (the desktop)
    active(QPalette::Highlight),                     // 2 clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // 3 clInactiveCaption
    active(QPalette::Window),                        // 4 clMenu
    active(QPalette::Base),                          // 5 clWindow
    active(QPalette::Shadow),                        // 6 clWindowFrame
    active(QPalette::WindowText),                    // 7 clMenuText
    active(QPalette::WindowText),                    // 8 clWindowText
    active(QPalette::HighlightedText),               // 9 clCaptionText
    active(QPalette::Button),                        // 10 clActiveBorder
    active(QPalette::Button),                        // 11 clInactiveBorder
    active(QPalette::Mid),                           // 12 clAppWorkSpace
    active(QPalette::Highlight),                     // 13 clHighlight
    active(QPalette::HighlightedText),               // 14 clHighlightText
    active(QPalette::Button),                        // 15 clBtnFace
    active(QPalette::Dark),                          // 16 clBtnShadow
    {QPalette::Disabled, QPalette::WindowText},      // 17 clGrayText
    active(QPalette::ButtonText),                    // 18 clBtnText
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 clInactiveCaptionText
    active(QPalette::Light),                         // 20 clBtnHighlight
    active(QPalette::Shadow),                        // 21 cl3DDkShadow
    active(QPalette::Midlight),                      // 22 cl3DLight
    active(QPalette::ToolTipText),                   // 23 clInfoText
    active(QPalette::ToolTipBase),                   // 24 clInfoBk
    active(QPalette::NoRole),                        // 25 unused by Windows
    active(QPalette::Link),                          // 26 clHotLight
    active(QPalette::Highlight),                     // 27 clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // 28 clGradientInactiveCaption
    active(QPalette::Highlight),                     // 29 clMenuHighlight
    active(QPalette::Window),                        // 30 clMenuBar
}};

} // namespace

QColor resolveColor(TColor color)
{
    if (!isSystemColor(color))
        return QColor(redOf(color), greenOf(color), blueOf(color));
    const auto index = static_cast<std::size_t>(systemColorIndex(color));
    if (index >= SystemColorRoles.size() || SystemColorRoles[index].role == QPalette::NoRole)
        return QColor(Qt::black);
    const PaletteColor& entry = SystemColorRoles[index];
    return QGuiApplication::palette().color(entry.group, entry.role);
}

} // namespace dovrik
