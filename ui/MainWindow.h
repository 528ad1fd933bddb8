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
    const RenderModel& Model() const { return model_; }
    const RenderSettings& CurrentRenderSettings() const { return model_.Settings(); }
    const FontDescription& RenderFont() const { return model_.Settings().Font; }
    TColor BackgroundColor() const { return model_.Settings().BGColor; }
    TColor ReferenceColor() const { return model_.Settings().RefColor; }
    const std::string& SettingsPath() const { return settingsPath_; }
    const SaveDialogState& SaveState() const { return sd_; }

    void LoadSettings();
    void SaveSettings();

    // Handlers, public so that tests can drive them as the controls do.
    void txtChange();
    void btnSetFontClick();
    void btnSetBGColorClick();
    void pnRefColorClick();
    void btnPreviewClick();
    void btnSaveClick();

    FontDescription HeldFont() const override { return model_.Settings().Font; }
    void HoldFont(const FontDescription& font) override { model_.SetFont(font); }
    TColor HeldBGColor() const override { return model_.Settings().BGColor; }
    void HoldBGColor(TColor color) override { model_.SetBackgroundColor(color); }
    TColor HeldRefColor() const override { return model_.Settings().RefColor; }
    void HoldRefColor(TColor color) override { model_.SetReferenceColor(color); }
    std::int32_t HeldLayoutValue(const LayoutField& field) const override;
    void HoldLayoutValue(const LayoutField& field, std::int32_t value) override;
    bool HeldRefPattern() const override;
    void HoldRefPattern(bool on) override;

    QPlainTextEdit* txt = nullptr;
    ThemedGroupBox* settingsGroup = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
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
    void PreviewToggleRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void FormCreate();
    void FormClose();
    // pnFont shows the render font on the background colour; pnRefColor the stripe colour.
    void RefreshSwatches();
    NumberField* FieldFor(const LayoutField& field) const;

    std::string settingsPath_;
    RenderModel model_;
    SaveDialogState sd_;
};

} // namespace dovrik
