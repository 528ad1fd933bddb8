// The font picker of the main window: faces, styles, sizes, effects, a colour list of the sixteen
// basic colours and a script choice. Qt's font dialog has no colour list and no script choice,
// and picks sizes in points without the pixel height the render needs, hence a dialog of our own.
#pragma once

#include "FontDescription.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace dovrik {

// What the dialog's controls hold when the user confirms, with whether the colour list and the
// script box were picked from by the user rather than merely showing what the dialog opened with.
struct FontChoice {
    std::string face;
    std::int32_t points = 12;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Color color = Color::Black;
    bool colorPicked = false;
    std::uint8_t charset = ShiftJisCharset;
    bool scriptPicked = false;
};

// The font that confirming choice gives a dialog opened on initial. An unpicked colour list keeps
// the initial colour, so that a system colour stays one; the script counts only when picked or
// when the face changed, as a face of another script may need its own.
FontDescription applyFontChoice(const FontDescription& initial, const FontChoice& choice,
                                std::int32_t pixelsPerInch);

// The largest size in points, at pixelsPerInch (above 0), whose line pitch can still make an image
// the drawing surface takes; the size field admits nothing larger.
std::int32_t maxFontPoints(std::int32_t pixelsPerInch);

class FontPicker : public QDialog {
    Q_OBJECT
public:
    // Opens on the given font; sizes are shown in points at pixelsPerInch.
    FontPicker(const FontDescription& initial, std::int32_t pixelsPerInch, QWidget* parent = nullptr);

    // The chosen font: the pixel height of the chosen size, bold above weight 400, the colour only
    // when one was picked in the list, the character set only when the face or the script changed.
    FontDescription selectedFont() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void loadInitialFont();
    void faceEdited(const QString& text);
    void faceItemChanged(QListWidgetItem* item);
    void sizeEdited(const QString& text);
    void sizeItemChanged(QListWidgetItem* item);
    void fillScripts();
    void selectColor(Color color);
    QString chosenFace() const;
    FontChoice currentChoice() const;
    void updateSample();

    FontDescription initial_;
    std::int32_t pixelsPerInch_;
    std::int32_t points_ = 12;
    bool colorPicked_ = false;
    bool scriptPicked_ = false;

    QLineEdit* faceEdit_ = nullptr;
    QListWidget* faceList_ = nullptr;
    QLineEdit* styleEdit_ = nullptr;
    QListWidget* styleList_ = nullptr;
    QLineEdit* sizeEdit_ = nullptr;
    QListWidget* sizeList_ = nullptr;
    QCheckBox* strikeOutBox_ = nullptr;
    QCheckBox* underlineBox_ = nullptr;
    QComboBox* colorBox_ = nullptr;
    QLabel* sample_ = nullptr;
    QComboBox* scriptBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace dovrik
