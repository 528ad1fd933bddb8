// The main window: the text box, the settings group with its pickers, swatches, number fields and
// stripe check box, and the preview and save buttons. It holds every value a render reads.
#pragma once

#include "render/RenderSettings.h"
#include "settings/SettingsHolders.h"
#include "ui/Dialogs.h"

#include <QWidget>

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TColorSwatch;
class TSpinEdit;
class TXPGroupBox;
class TfrmDovrik;

// The one main window; set as soon as its construction begins.
extern TfrmDovrik* frmDovrik;
// False until both windows exist; parameter changes render nothing before that.
extern bool FormsReady;

class TfrmDovrik : public QWidget, public SettingsHolders {
    Q_OBJECT
public:
    explicit TfrmDovrik(std::string settingsPath, QWidget* parent = nullptr);
    ~TfrmDovrik() override;

    // What a render reads, taken afresh from the controls.
    RenderSettings CurrentRenderSettings() const;
    const FontDescription& RenderFont() const { return fd_; }
    TColor BackgroundColor() const { return cd_; }
    TColor ReferenceColor() const { return cd2_; }
    const std::string& SettingsPath() const { return settingsPath_; }
    const SaveDialogState& SaveState() const { return sd_; }

    void LoadSettings();
    void SaveSettings();

    // Handlers, public so that tests can drive them as the controls do.
    void txtChange();
    void ChangeParams();
    void DrawFont();
    void btnSetFontClick();
    void btnSetBGColorClick();
    void pnRefColorClick();
    void btnPreviewClick();
    void btnSaveClick();

    FontDescription HeldFont() const override { return fd_; }
    void HoldFont(const FontDescription& font) override { fd_ = font; }
    TColor HeldBGColor() const override { return cd_; }
    void HoldBGColor(TColor color) override { cd_ = color; }
    TColor HeldRefColor() const override { return cd2_; }
    void HoldRefColor(TColor color) override { cd2_ = color; }
    std::int32_t HeldLayoutValue(const LayoutField& field) const override;
    void HoldLayoutValue(const LayoutField& field, std::int32_t value) override;
    bool HeldRefPattern() const override;
    void HoldRefPattern(bool on) override;

    QPlainTextEdit* txt = nullptr;
    TXPGroupBox* XPGroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* btnSetFont = nullptr;
    QPushButton* btnSetBGColor = nullptr;
    QLabel* pnFont = nullptr;
    TSpinEdit* seWordWrap = nullptr;
    TSpinEdit* seLineSpace = nullptr;
    TSpinEdit* seShiftPixel = nullptr;
    TSpinEdit* seMargin = nullptr;
    TSpinEdit* seSpace = nullptr;
    QCheckBox* cbShowRef = nullptr;
    TColorSwatch* pnRefColor = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnSave = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void FormCreate();
    void FormClose();
    // pnFont shows the render font on the background colour; pnRefColor the stripe colour.
    void RefreshSwatches();
    TSpinEdit* FieldFor(const LayoutField& field) const;
    void Render();
    bool PreviewVisible() const;

    std::string settingsPath_;
    // The pickers' values: the render font, the background and the stripe colour.
    FontDescription fd_;
    TColor cd_ = clWhite;
    TColor cd2_ = clSilver;
    SaveDialogState sd_;
};
