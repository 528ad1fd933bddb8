// Every view mode's view and its place in the preview's menu: the one table the preview, save,
// export, the clipboard and dovrik-render walk. The settings file and dovrik-render name the modes
// as model/ViewMode.h writes them. A new view is a file of its own behind View, a row here and its
// menu caption's translations.
#pragma once

#include "View.h"
#include "ViewMode.h"

#include <span>

namespace dovrik {

// Where the preview's context menu offers a view.
enum class ViewMenuPlace {
    // At the menu's top level.
    Top,
    // In the submenu of other views, which keeps the menu short.
    OtherViews,
    // As the submenu of its own choices: the frames for 3D screens.
    OwnSubmenu,
};

struct ViewRow {
    ViewMode mode;
    const View& view;
    // The menu entry's caption (a source text of the dovrik::PreviewWindow translation context) and
    // its action's name, or, for OwnSubmenu, the submenu's.
    const char* caption;
    const char* objectName;
    ViewMenuPlace menu;
};

// In the order of the menu.
std::span<const ViewRow> viewTable();

// The row of mode; every mode has one.
const ViewRow& viewRow(ViewMode mode);

} // namespace dovrik
