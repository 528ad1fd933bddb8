// The font picker of the main window: faces, styles, sizes, effects, a colour list of the sixteen
// basic colours and a script choice. Qt's font dialog has no colour list and no script choice,
// and picks sizes in points without the pixel height the render needs, hence a dialog of our own.
#pragma once

#include "render/FontDescription.h"

#include <QDialog>

#include <cstdint>

class TFontDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the given font; sizes are shown in points at pixelsPerInch.
    TFontDialog(const FontDescription& initial, std::int32_t pixelsPerInch, QWidget* parent = nullptr);

    // The chosen font: the pixel height of the chosen size, bold above weight 400, the colour only
    // when one was picked in the list, the character set only when the face or the script changed.
    FontDescription SelectedFont() const;
};
