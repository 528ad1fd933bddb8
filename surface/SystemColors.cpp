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

constexpr PaletteColor Active(QPalette::ColorRole role)
{
    return {QPalette::Active, role};
}

// Indexed by the system colour index. Qt's palette has fewer roles than Windows has system colours,
// so several indexes share the role whose part of a window they paint.
constexpr std::array<PaletteColor, 31> SystemColorRoles = {{
    Active(QPalette::Button),                        // 0 clScrollBar
    Active(QPalette::Dark),                          // 1 clBackground (the desktop)
    Active(QPalette::Highlight),                     // 2 clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // 3 clInactiveCaption
    Active(QPalette::Window),                        // 4 clMenu
    Active(QPalette::Base),                          // 5 clWindow
    Active(QPalette::Shadow),                        // 6 clWindowFrame
    Active(QPalette::WindowText),                    // 7 clMenuText
    Active(QPalette::WindowText),                    // 8 clWindowText
    Active(QPalette::HighlightedText),               // 9 clCaptionText
    Active(QPalette::Button),                        // 10 clActiveBorder
    Active(QPalette::Button),                        // 11 clInactiveBorder
    Active(QPalette::Mid),                           // 12 clAppWorkSpace
    Active(QPalette::Highlight),                     // 13 clHighlight
    Active(QPalette::HighlightedText),               // 14 clHighlightText
    Active(QPalette::Button),                        // 15 clBtnFace
    Active(QPalette::Dark),                          // 16 clBtnShadow
    {QPalette::Disabled, QPalette::WindowText},      // 17 clGrayText
    Active(QPalette::ButtonText),                    // 18 clBtnText
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 clInactiveCaptionText
    Active(QPalette::Light),                         // 20 clBtnHighlight
    Active(QPalette::Shadow),                        // 21 cl3DDkShadow
    Active(QPalette::Midlight),                      // 22 cl3DLight
    Active(QPalette::ToolTipText),                   // 23 clInfoText
    Active(QPalette::ToolTipBase),                   // 24 clInfoBk
    Active(QPalette::NoRole),                        // 25 unused by Windows
    Active(QPalette::Link),                          // 26 clHotLight
    Active(QPalette::Highlight),                     // 27 clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},       // 28 clGradientInactiveCaption
    Active(QPalette::Highlight),                     // 29 clMenuHighlight
    Active(QPalette::Window),                        // 30 clMenuBar
}};

} // namespace

QColor ResolveColor(TColor color)
{
    if (!IsSystemColor(color))
        return QColor(RedOf(color), GreenOf(color), BlueOf(color));
    const auto index = static_cast<std::size_t>(SystemColorIndex(color));
    if (index >= SystemColorRoles.size() || SystemColorRoles[index].role == QPalette::NoRole)
        return QColor(Qt::black);
    const PaletteColor& entry = SystemColorRoles[index];
    return QGuiApplication::palette().color(entry.group, entry.role);
}

} // namespace dovrik
