// The main window: the text box, the settings group with its pickers, swatches, number fields and
// stripe check box, and the preview and save buttons. Its controls edit the model of what a render
// reads, which it owns; it knows no other window. Tests find its controls by their object names.
#pragma once

#include "Dialogs.h"
#include "LayoutFields.h"
#include "RenderModel.h"
#include "RenderSettings.h"
#include "SettingsHolders.h"

#include <QWidget>

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace dovrik {

class ColorSwatch;
class TextBox;
class NumberField;

class MainWindow : public QWidget, public SettingsHolders {
    Q_OBJECT
public:
    explicit MainWindow(std::string settingsPath, QWidget* parent = nullptr);

    // What a render reads, as the controls have set it.
    const RenderModel& model() const { return model_; }
    const std::string& settingsPath() const { return settingsPath_; }

    FontDescription heldFont() const override { return model_.settings().font; }
    void holdFont(const FontDescription& font) override { model_.setFont(font); }
    TColor heldBgColor() const override { return model_.settings().bgColor; }
    void holdBgColor(TColor color) override { model_.setBackgroundColor(color); }
    TColor heldRefColor() const override { return model_.settings().refColor; }
    void holdRefColor(TColor color) override { model_.setReferenceColor(color); }
    std::int32_t heldLayoutValue(const LayoutField& field) const override;
    void holdLayoutValue(const LayoutField& field, std::int32_t value) override;
    bool heldRefPattern() const override;
    void holdRefPattern(bool on) override;
    ViewMode heldViewMode() const override { return model_.settings().viewMode; }
    void holdViewMode(ViewMode mode) override { model_.setViewMode(mode); }

signals:
    // The preview button was pressed: the preview window shows or hides itself.
    void previewToggleRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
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
    // The font swatch shows the render font on the background colour; the other swatch the stripe
    // colour.
    void refreshSwatches();
    NumberField* fieldFor(const LayoutField& field) const;

    std::string settingsPath_;
    RenderModel model_;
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
