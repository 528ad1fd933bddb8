// The main window: the text box, the settings group with its pickers, swatches, number fields and
// stripe check box, and the preview and save buttons. Its controls edit the model of what a render
// reads, which it owns; it knows no other window.
#pragma once

#include "Dialogs.h"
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
class NumberField;
class ThemedGroupBox;

class MainWindow : public QWidget, public SettingsHolders {
    Q_OBJECT
public:
    explicit MainWindow(std::string settingsPath, QWidget* parent = nullptr);

    // What a render reads, as the controls have set it.
    const RenderModel& model() const { return model_; }
    const RenderSettings& currentRenderSettings() const { return model_.settings(); }
    const FontDescription& renderFont() const { return model_.settings().font; }
    TColor backgroundColor() const { return model_.settings().bgColor; }
    TColor referenceColor() const { return model_.settings().refColor; }
    const std::string& settingsPath() const { return settingsPath_; }
    const SaveDialogState& saveState() const { return sd_; }

    void loadSettings();
    void saveSettings();

    // Handlers, public so that tests can drive them as the controls do.
    void txtChange();
    void btnSetFontClick();
    void btnSetBGColorClick();
    void pnRefColorClick();
    void btnPreviewClick();
    void btnSaveClick();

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

    QPlainTextEdit* txt = nullptr;
    ThemedGroupBox* settingsGroup = nullptr;
    QLabel* label1 = nullptr;
    QLabel* label2 = nullptr;
    QLabel* label3 = nullptr;
    QLabel* label4 = nullptr;
    QLabel* label5 = nullptr;
    QLabel* label6 = nullptr;
    QPushButton* btnSetFont = nullptr;
    QPushButton* btnSetBGColor = nullptr;
    QLabel* pnFont = nullptr;
    NumberField* seWordWrap = nullptr;
    NumberField* seLineSpace = nullptr;
    NumberField* seShiftPixel = nullptr;
    NumberField* seMargin = nullptr;
    NumberField* seSpace = nullptr;
    QCheckBox* cbShowRef = nullptr;
    ColorSwatch* pnRefColor = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnSave = nullptr;

signals:
    // The preview button was pressed: the preview window shows or hides itself.
    void previewToggleRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void connectHandlers();
    void formCreate();
    void formClose();
    // pnFont shows the render font on the background colour; pnRefColor the stripe colour.
    void refreshSwatches();
    NumberField* fieldFor(const LayoutField& field) const;

    std::string settingsPath_;
    RenderModel model_;
    SaveDialogState sd_;
};

} // namespace dovrik
