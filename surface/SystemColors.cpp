/*
 * Turns a Color into the QColor to paint with. An RGB value is converted directly, while a system
 * colour goes through a table, built at compile time, that gives a palette group and role for its
 * index. The role is then looked up in the application's current palette, and an index with no
 * role gives black. The table holds roles and not colours, so it stays valid when the palette
 * changes.
 */
#include "SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <cstddef>

namespace dovrik {

namespace {

// The role alone tells whether an entry is in use; the default group means nothing while the role
// is NoRole.
struct PaletteColor {
    QPalette::ColorGroup group = QPalette::Active;
    QPalette::ColorRole role = QPalette::NoRole; // NoRole: the index names no system colour
};

// Shorthand for the table's usual case; rows for inactive or disabled parts name their group
// themselves.
constexpr PaletteColor active(QPalette::ColorRole role)
{
    return {QPalette::Active, role};
}

struct SystemColorRole {
    SystemColor color;
    PaletteColor palette;
};

// Qt's palette has fewer roles than Windows has system colours, so several system colours share the
// role whose part of a window they paint.
constexpr SystemColorRole SystemColorRoles[] = {
    {SystemColor::ScrollBar, active(QPalette::Button)},
    {SystemColor::Desktop, active(QPalette::Dark)},
    {SystemColor::ActiveCaption, active(QPalette::Highlight)},
    {SystemColor::InactiveCaption, {QPalette::Inactive, QPalette::Highlight}},
    {SystemColor::Menu, active(QPalette::Window)},
    {SystemColor::Window, active(QPalette::Base)},
    {SystemColor::WindowFrame, active(QPalette::Shadow)},
    {SystemColor::MenuText, active(QPalette::WindowText)},
    {SystemColor::WindowText, active(QPalette::WindowText)},
    {SystemColor::CaptionText, active(QPalette::HighlightedText)},
    {SystemColor::ActiveBorder, active(QPalette::Button)},
    {SystemColor::InactiveBorder, active(QPalette::Button)},
    {SystemColor::AppWorkspace, active(QPalette::Mid)},
    {SystemColor::Highlight, active(QPalette::Highlight)},
    {SystemColor::HighlightText, active(QPalette::HighlightedText)},
    {SystemColor::ButtonFace, active(QPalette::Button)},
    {SystemColor::ButtonShadow, active(QPalette::Dark)},
    {SystemColor::GrayText, {QPalette::Disabled, QPalette::WindowText}},
    {SystemColor::ButtonText, active(QPalette::ButtonText)},
    {SystemColor::InactiveCaptionText, {QPalette::Inactive, QPalette::HighlightedText}},
    {SystemColor::ButtonHighlight, active(QPalette::Light)},
    {SystemColor::DarkShadow3D, active(QPalette::Shadow)},
    {SystemColor::Light3D, active(QPalette::Midlight)},
    {SystemColor::InfoText, active(QPalette::ToolTipText)},
    {SystemColor::InfoBackground, active(QPalette::ToolTipBase)},
    {SystemColor::HotLight, active(QPalette::Link)},
    {SystemColor::GradientActiveCaption, active(QPalette::Highlight)},
    {SystemColor::GradientInactiveCaption, {QPalette::Inactive, QPalette::Highlight}},
    {SystemColor::MenuHighlight, active(QPalette::Highlight)},
    {SystemColor::MenuBar, active(QPalette::Window)},
};

// Every index a system colour value can hold, so that a lookup needs no range check.
constexpr auto PaletteColorByIndex = [] {
    // The empty braces give each entry its default members, so an index that no row names keeps
    // NoRole.
    std::array<PaletteColor, 256> byIndex{};
    // Rows are placed by the enumerator's value, so their order in the list is free; of two rows
    // for one colour the later would win.
    for (const SystemColorRole& row : SystemColorRoles)
        byIndex[static_cast<std::size_t>(row.color)] = row.palette;
    return byIndex;
}();

} // namespace

QColor resolveColor(Color color)
{
    if (!color.isSystem())
        return QColor(color.red(), color.green(), color.blue());
    return resolveColor(color.systemColor());
}

QColor resolveColor(SystemColor color)
{
    // The index is used unchecked, so the array's 256 entries must go on covering the values of
    // SystemColor.
    const PaletteColor& entry = PaletteColorByIndex[static_cast<std::size_t>(color)];
    if (entry.role == QPalette::NoRole)
        return QColor(Qt::black);
    // GrayText, for example, is read as the WindowText role of the Disabled group.
    return QGuiApplication::palette().color(entry.group, entry.role);
}

void prepareSystemColors()
{
    // The result is dropped; the call is made for its effect on the application's palette.
    QGuiApplication::palette();
}

} // namespace dovrik
