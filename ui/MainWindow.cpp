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
    NumberField* MainWindow::*edit;
    int left, top;
    int maxLength;
    std::int32_t designValue;
};

constexpr std::array<FieldPlace, LayoutFields.size()> numberFields{{
    {&MainWindow::seWordWrap, 16, 80, 4, 140},
    {&MainWindow::seLineSpace, 96, 80, 3, 2},
    {&MainWindow::seShiftPixel, 176, 80, 2, 1},
    {&MainWindow::seMargin, 16, 128, 3, 8},
    {&MainWindow::seSpace, 96, 128, 3, 20},
}};

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(scalePixels(left), scalePixels(top), scalePixels(width), scalePixels(height));
}

QLabel* makeLabel(QWidget* parent, const char* text, int left, int top)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->move(scalePixels(left), scalePixels(top));
    label->adjustSize();
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* text, int left, int top, int width, int height)
{
    auto* button = new PushButton(QString::fromUtf8(text), parent);
    place(button, left, top, width, height);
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
    buildControls();
    connectHandlers();
    guarded([this] { formCreate(); });
}

void MainWindow::buildControls()
{
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(scalePixels(192), scalePixels(114));
    setFixedSize(scalePixels(339), scalePixels(378));

    txt = new QPlainTextEdit(this);
    place(txt, 8, 208, 321, 161);
    txt->setFont(matchFont(scaledWindowFont("ＭＳ ゴシック", -16)));
    txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txt->setTabChangesFocus(true);

    settingsGroup = new ThemedGroupBox(QStringLiteral("設定"), this);
    place(settingsGroup, 8, 8, 241, 193);
    settingsGroup->setFont(windowFont());
    QWidget* group = settingsGroup;

    label1 = makeLabel(group, "表示:", 8, 16);
    btnSetFont = makeButton(group, "フォント", 104, 32, 57, 21);
    btnSetBGColor = makeButton(group, "背景色", 160, 32, 57, 21);
    pnFont = new QLabel(QStringLiteral("TEXT"), group);
    place(pnFont, 16, 32, 89, 21);
    pnFont->setAlignment(Qt::AlignCenter);
    pnFont->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnFont->setAutoFillBackground(true);
    pnFont->setFocusPolicy(Qt::NoFocus);
    // Design look until formCreate shows the render font: the group's font on the button face.
    pnFont->setBackgroundRole(QPalette::Button);

    label2 = makeLabel(group, "改行サイズ:", 8, 64);
    label3 = makeLabel(group, "行間スペース:", 88, 64);
    label6 = makeLabel(group, "シフトサイズ:", 168, 64);
    label4 = makeLabel(group, "マージン:", 8, 112);
    label5 = makeLabel(group, "中央スペース:", 88, 112);
    for (std::size_t i = 0; i < numberFields.size(); ++i) {
        const FieldPlace& field = numberFields[i];
        auto* edit = new NumberField(LayoutFields[i].min, LayoutFields[i].max, field.maxLength,
                                     field.designValue, group);
        place(edit, field.left, field.top, 57, 21);
        this->*field.edit = edit;
    }

    cbShowRef = new QCheckBox(QStringLiteral("参照用模様を表示"), group);
    place(cbShowRef, 8, 160, 121, 17);
    pnRefColor = new ColorSwatch(model_.settings().refColor, group);
    place(pnRefColor, 128, 160, 57, 17);

    btnPreview = makeButton(this, "プレビュー", 256, 144, 73, 25);
    btnSave = makeButton(this, "保存", 256, 176, 73, 25);

    const QWidget* const focusOrder[] = {txt,         btnSetFont, btnSetBGColor, seWordWrap,
                                         seMargin,    seSpace,    seShiftPixel,  cbShowRef,
                                         seLineSpace, btnPreview, btnSave};
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(const_cast<QWidget*>(focusOrder[i]), const_cast<QWidget*>(focusOrder[i + 1]));
    txt->setFocus();
}

void MainWindow::connectHandlers()
{
    const auto guard = [this](void (MainWindow::*handler)()) {
        return [this, handler] { guarded([&] { (this->*handler)(); }); };
    };
    // Qt also raises textChanged for a change of format that leaves the text as it was; the model
    // changes, and the preview renders, only for a new text.
    connect(txt, &QPlainTextEdit::textChanged, this, guard(&MainWindow::txtChange));
    for (std::size_t i = 0; i < numberFields.size(); ++i) {
        NumberField* edit = this->*numberFields[i].edit;
        const LayoutField& field = LayoutFields[i];
        connect(edit, &NumberField::changed, this,
                [this, edit, &field] { guarded([&] { model_.setLayoutValue(field, edit->value()); }); });
    }
    connect(cbShowRef, &QCheckBox::toggled, this,
            [this](bool on) { guarded([&] { model_.setRefPattern(on); }); });
    connect(btnSetFont, &QPushButton::clicked, this, guard(&MainWindow::btnSetFontClick));
    connect(btnSetBGColor, &QPushButton::clicked, this, guard(&MainWindow::btnSetBGColorClick));
    connect(pnRefColor, &ColorSwatch::clicked, this, guard(&MainWindow::pnRefColorClick));
    connect(btnPreview, &QPushButton::clicked, this, guard(&MainWindow::btnPreviewClick));
    connect(btnSave, &QPushButton::clicked, this, guard(&MainWindow::btnSaveClick));
}

void MainWindow::formCreate()
{
    setWindowTitle(QStringLiteral("Dovrik"));
    loadSettings();
    // Nothing renders here: no view watches the model before the preview window exists.
    refreshSwatches();
}

void MainWindow::formClose()
{
    saveSettings();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    guarded([this] { formClose(); });
    // The program ends with its main window, also when the settings could not be written: the error
    // box has told the user, and a window that refuses to close would leave no way out.
    event->accept();
    QApplication::quit();
}

void MainWindow::loadSettings()
{
    dovrik::loadSettings(*this, settingsPath_, screenPixelsPerInch());
}

void MainWindow::saveSettings()
{
    dovrik::saveSettings(*this, settingsPath_, screenPixelsPerInch());
}

NumberField* MainWindow::fieldFor(const LayoutField& field) const
{
    return this->*numberFields[static_cast<std::size_t>(&field - LayoutFields.data())].edit;
}

std::int32_t MainWindow::heldLayoutValue(const LayoutField& field) const
{
    return fieldFor(field)->value();
}

void MainWindow::holdLayoutValue(const LayoutField& field, std::int32_t value)
{
    fieldFor(field)->setValue(value);
}

bool MainWindow::heldRefPattern() const
{
    return cbShowRef->isChecked();
}

void MainWindow::holdRefPattern(bool on)
{
    cbShowRef->setChecked(on);
}

void MainWindow::txtChange()
{
    model_.setText(withCrLfBreaks(txt->toPlainText().toStdU32String()));
}

void MainWindow::refreshSwatches()
{
    const RenderSettings& settings = model_.settings();
    pnFont->setFont(shownRenderFont(settings.font));
    QPalette palette = pnFont->palette();
    palette.setColor(QPalette::Window, resolveColor(settings.bgColor));
    palette.setColor(QPalette::WindowText, resolveColor(settings.font.color));
    pnFont->setPalette(palette);
    pnFont->setBackgroundRole(QPalette::Window);
    pnRefColor->setColor(settings.refColor);
}

void MainWindow::btnSetFontClick()
{
    if (const auto font = dialogs().pickFont(this, model_.settings().font, screenPixelsPerInch())) {
        model_.setFont(*font);
        refreshSwatches();
    }
}

void MainWindow::btnSetBGColorClick()
{
    if (const auto color = dialogs().pickColor(this, model_.settings().bgColor)) {
        model_.setBackgroundColor(*color);
        refreshSwatches();
    }
}

void MainWindow::pnRefColorClick()
{
    if (const auto color = dialogs().pickColor(this, model_.settings().refColor)) {
        model_.setReferenceColor(*color);
        refreshSwatches();
    }
}

void MainWindow::btnPreviewClick()
{
    emit previewToggleRequested();
}

// The image is rendered afresh from the model, whether the preview shows it or not, and written
// whole or not at all.
void MainWindow::btnSaveClick()
{
    const auto path = dialogs().pickSaveFile(this, sd_);
    if (!path)
        return;
    QtDrawingSurface surface(1, 1);
    PaintStereoPair(model_.settings(), surface);
    writeBitmapFile(surface, QFile::encodeName(*path).toStdString());
}

} // namespace dovrik
