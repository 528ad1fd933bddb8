#include "MainWindow.h"

#include "BitmapWriter.h"
#include "ColorSwatch.h"
#include "ErrorBox.h"
#include "FontMatcher.h"
#include "LineBreaks.h"
#include "NumberField.h"
#include "PaintStereoPair.h"
#include "PushButton.h"
#include "QtDrawingSurface.h"
#include "SettingsFile.h"
#include "SystemColors.h"
#include "ThemedGroupBox.h"
#include "WindowScale.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <utility>

namespace dovrik {

namespace {

// The five number fields: the field, where it sits in the group box, the longest text typing can
// make, and its design value. Their ranges and keys come from LayoutFields, in the same order.
struct FieldPlace {
    NumberField* MainWindow::*Edit;
    int Left, Top;
    int MaxLength;
    std::int32_t DesignValue;
};

constexpr std::array<FieldPlace, LayoutFields.size()> numberFields{{
    {&MainWindow::seWordWrap, 16, 80, 4, 140},
    {&MainWindow::seLineSpace, 96, 80, 3, 2},
    {&MainWindow::seShiftPixel, 176, 80, 2, 1},
    {&MainWindow::seMargin, 16, 128, 3, 8},
    {&MainWindow::seSpace, 96, 128, 3, 20},
}};

void Place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(ScalePixels(left), ScalePixels(top), ScalePixels(width), ScalePixels(height));
}

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(ScalePixels(left), ScalePixels(top));
    label->adjustSize();
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* text, int left, int top, int width, int height)
{
    auto* button = new PushButton(QString::fromUtf8(text), parent);
    Place(button, left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

} // namespace

MainWindow::MainWindow(std::string settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      settingsPath_(std::move(settingsPath))
{
    BuildControls();
    ConnectHandlers();
    Guarded([this] { FormCreate(); });
}

void MainWindow::BuildControls()
{
    setFont(WindowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(ScalePixels(192), ScalePixels(114));
    setFixedSize(ScalePixels(339), ScalePixels(378));

    txt = new QPlainTextEdit(this);
    Place(txt, 8, 208, 321, 161);
    txt->setFont(MatchFont(ScaledWindowFont("ＭＳ ゴシック", -16)));
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txt->setTabChangesFocus(true);

    settingsGroup = new ThemedGroupBox(QStringLiteral("設定"), this);
    Place(settingsGroup, 8, 8, 241, 193);
    settingsGroup->setFont(WindowFont());
    QWidget* group = settingsGroup;

    Label1 = MakeLabel(group, "表示:", 8, 16);
    btnSetFont = MakeButton(group, "フォント", 104, 32, 57, 21);
    btnSetBGColor = MakeButton(group, "背景色", 160, 32, 57, 21);
    pnFont = new QLabel(QStringLiteral("TEXT"), group);
    Place(pnFont, 16, 32, 89, 21);
    pnFont->setAlignment(Qt::AlignCenter);
    pnFont->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnFont->setAutoFillBackground(true);
    pnFont->setFocusPolicy(Qt::NoFocus);
    // Design look until FormCreate shows the render font: the group's font on the button face.
    pnFont->setBackgroundRole(QPalette::Button);

    Label2 = MakeLabel(group, "改行サイズ:", 8, 64);
    Label3 = MakeLabel(group, "行間スペース:", 88, 64);
    Label6 = MakeLabel(group, "シフトサイズ:", 168, 64);
    Label4 = MakeLabel(group, "マージン:", 8, 112);
    Label5 = MakeLabel(group, "中央スペース:", 88, 112);
    for (std::size_t i = 0; i < numberFields.size(); ++i) {
        const FieldPlace& field = numberFields[i];
        auto* edit = new NumberField(LayoutFields[i].Min, LayoutFields[i].Max, field.MaxLength,
                                     field.DesignValue, group);
        Place(edit, field.Left, field.Top, 57, 21);
        this->*field.Edit = edit;
    }

    cbShowRef = new QCheckBox(QStringLiteral("参照用模様を表示"), group);
    Place(cbShowRef, 8, 160, 121, 17);
    pnRefColor = new ColorSwatch(model_.Settings().RefColor, group);
    Place(pnRefColor, 128, 160, 57, 17);

    btnPreview = MakeButton(this, "プレビュー", 256, 144, 73, 25);
    btnSave = MakeButton(this, "保存", 256, 176, 73, 25);

    const QWidget* const focusOrder[] = {txt,         btnSetFont, btnSetBGColor, seWordWrap,
                                         seMargin,    seSpace,    seShiftPixel,  cbShowRef,
                                         seLineSpace, btnPreview, btnSave};
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(const_cast<QWidget*>(focusOrder[i]), const_cast<QWidget*>(focusOrder[i + 1]));
    txt->setFocus();
}

void MainWindow::ConnectHandlers()
{
    const auto guard = [this](void (MainWindow::*handler)()) {
        return [this, handler] { Guarded([&] { (this->*handler)(); }); };
    };
    // Qt also raises textChanged for a change of format that leaves the text as it was; the model
    // changes, and the preview renders, only for a new text.
    connect(txt, &QPlainTextEdit::textChanged, this, guard(&MainWindow::txtChange));
    for (std::size_t i = 0; i < numberFields.size(); ++i) {
        NumberField* edit = this->*numberFields[i].Edit;
        const LayoutField& field = LayoutFields[i];
        connect(edit, &NumberField::Changed, this,
                [this, edit, &field] { Guarded([&] { model_.SetLayoutValue(field, edit->Value()); }); });
    }
    connect(cbShowRef, &QCheckBox::toggled, this,
            [this](bool on) { Guarded([&] { model_.SetRefPattern(on); }); });
    connect(btnSetFont, &QPushButton::clicked, this, guard(&MainWindow::btnSetFontClick));
    connect(btnSetBGColor, &QPushButton::clicked, this, guard(&MainWindow::btnSetBGColorClick));
    connect(pnRefColor, &ColorSwatch::clicked, this, guard(&MainWindow::pnRefColorClick));
    connect(btnPreview, &QPushButton::clicked, this, guard(&MainWindow::btnPreviewClick));
    connect(btnSave, &QPushButton::clicked, this, guard(&MainWindow::btnSaveClick));
}

void MainWindow::FormCreate()
{
    setWindowTitle(QStringLiteral("Dovrik"));
    LoadSettings();
    // Nothing renders here: no view watches the model before the preview window exists.
    RefreshSwatches();
}

void MainWindow::FormClose()
{
    SaveSettings();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    Guarded([this] { FormClose(); });
    // The program ends with its main window, also when the settings could not be written: the error
    // box has told the user, and a window that refuses to close would leave no way out.
    event->accept();
    QApplication::quit();
}

void MainWindow::LoadSettings()
{
    dovrik::LoadSettings(*this, settingsPath_, ScreenPixelsPerInch());
}

void MainWindow::SaveSettings()
{
    dovrik::SaveSettings(*this, settingsPath_, ScreenPixelsPerInch());
}

NumberField* MainWindow::FieldFor(const LayoutField& field) const
{
    return this->*numberFields[static_cast<std::size_t>(&field - LayoutFields.data())].Edit;
}

std::int32_t MainWindow::HeldLayoutValue(const LayoutField& field) const
{
    return FieldFor(field)->Value();
}

void MainWindow::HoldLayoutValue(const LayoutField& field, std::int32_t value)
{
    FieldFor(field)->SetValue(value);
}

bool MainWindow::HeldRefPattern() const
{
    return cbShowRef->isChecked();
}

void MainWindow::HoldRefPattern(bool on)
{
    cbShowRef->setChecked(on);
}

void MainWindow::txtChange()
{
    model_.SetText(WithCrLfBreaks(txt->toPlainText().toStdU32String()));
}

void MainWindow::RefreshSwatches()
{
    const RenderSettings& settings = model_.Settings();
    pnFont->setFont(ShownRenderFont(settings.Font));
    QPalette palette = pnFont->palette();
    palette.setColor(QPalette::Window, ResolveColor(settings.BGColor));
    palette.setColor(QPalette::WindowText, ResolveColor(settings.Font.Color));
    pnFont->setPalette(palette);
    pnFont->setBackgroundRole(QPalette::Window);
    pnRefColor->SetColor(settings.RefColor);
}

void MainWindow::btnSetFontClick()
{
    if (const auto font = Dialogs().PickFont(this, model_.Settings().Font, ScreenPixelsPerInch())) {
        model_.SetFont(*font);
        RefreshSwatches();
    }
}

void MainWindow::btnSetBGColorClick()
{
    if (const auto color = Dialogs().PickColor(this, model_.Settings().BGColor)) {
        model_.SetBackgroundColor(*color);
        RefreshSwatches();
    }
}

void MainWindow::pnRefColorClick()
{
    if (const auto color = Dialogs().PickColor(this, model_.Settings().RefColor)) {
        model_.SetReferenceColor(*color);
        RefreshSwatches();
    }
}

void MainWindow::btnPreviewClick()
{
    emit PreviewToggleRequested();
}

// The image is rendered afresh from the model, whether the preview shows it or not, and written
// whole or not at all.
void MainWindow::btnSaveClick()
{
    const auto path = Dialogs().PickSaveFile(this, sd_);
    if (!path)
        return;
    QtDrawingSurface surface(1, 1);
    PaintStereoPair(model_.Settings(), surface);
    WriteBitmapFile(surface, QFile::encodeName(*path).toStdString());
}

} // namespace dovrik
