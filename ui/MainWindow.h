// The main window: the text box, the settings group with its pickers, swatches, number fields and
// stripe check box, and the preview and save buttons. Its controls edit the model of what a render
// reads and show what it holds; it knows neither the settings file, which start-up loads into the
// model before the window is made and saves when the window closes, nor any other window. Tests find
// its controls by their object names.
#pragma once

#include "Dialogs.h"
#include "LayoutFields.h"
#include "RenderModel.h"
#include "SystemBeep.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dovrik {

class ColorSwatch;
class ImageWrites;
class TextBox;
class TextFiles;
class NumberField;
class ThemeLibrary;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The controls start from what model holds, edit it and follow every change of it, whoever makes
    // it. Every dialog and error box goes through dialogs, the number fields sound beep for refused
    // input, the settings group draws with themeLibrary, and the image file goes through writes, whose
    // busy state the save button follows; a text file dropped on the text box opens through texts.
    // model, dialogs, themeLibrary, writes and texts outlive the window.
    MainWindow(RenderModel& model, UserDialogs& dialogs, const SystemBeep& beep,
               const ThemeLibrary& themeLibrary, ImageWrites& writes, TextFiles& texts,
               QWidget* parent = nullptr);

    // The swatches leave their design look (the group's font on the button face) and show the
    // model's font and colours, as they do after every change from then on. Start-up calls this once
    // the settings file has loaded into the model, also when it held the start values; after a load
    // that failed they keep the design look.
    void showLoadedSettings();

    // Makes the window at most height tall where its designed height is more (a small screen at a
    // large scale), by shortening the text box, which scrolls, down to a few lines; the buttons and
    // the settings above it keep their places.
    void shortenTo(int height);

signals:
    // The preview button was pressed: the preview window shows or hides itself.
    void previewToggleRequested();
    // The window is closing, whatever closes it, and the program ends with it: start-up saves the
    // settings here. Handled before the close goes on.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(const SystemBeep& beep, const ThemeLibrary& themeLibrary);
    void connectControls();
    void takeText();
    // The error box for a change of the text that memory could not hold.
    void reportMemoryShortage();
    void pickFont();
    void pickBackgroundColor();
    void pickReferenceColor();
    // Renders the model afresh in its view mode, whether the preview shows it or not, and writes it
    // as a BMP file.
    void save();
    // Brings the controls to the model's settings without writing back to it.
    void showSettings();
    // The font swatch shows the render font on the background colour; the other swatch the stripe
    // colour.
    void refreshSwatches();

    RenderModel& model_;
    UserDialogs& dialogs_;
    ImageWrites& writes_;
    TextFiles& texts_;
    SaveDialogState saveDialogState_;

    TextBox* textEdit_ = nullptr;
    QLabel* fontSwatch_ = nullptr;
    QPushButton* fontButton_ = nullptr;
    QPushButton* backgroundButton_ = nullptr;
    // In the order of LayoutFields.
    std::array<NumberField*, LayoutFields.size()> layoutFields_{};
    QCheckBox* refPatternBox_ = nullptr;
    ColorSwatch* refColorSwatch_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

} // namespace dovrik
