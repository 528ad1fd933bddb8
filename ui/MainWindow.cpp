#include "MainWindow.h"

#include "ColorSwatch.h"
#include "ErrorBox.h"
#include "ErrorText.h"
#include "FontMatcher.h"
#include "ImageFile.h"
#include "ImageWrites.h"
#include "LineBreaks.h"
#include "NumberField.h"
#include "PushButton.h"
#include "SystemColors.h"
#include "TextBox.h"
#include "TextFiles.h"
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
#include <QSignalBlocker>

#include <algorithm>
#include <new>

namespace dovrik {

namespace {

// The five number fields: the name tests find them by, where each sits in the group box, and the
// longest text typing can make. Their ranges and keys come from LayoutFields, in the same order, and
// their values from the model.
struct FieldPlace {
    const char* objectName;
    int left, top;
    int maxLength;
};

constexpr std::array<FieldPlace, LayoutFields.size()> fieldPlaces{{
    {"wordWrapField", 16, 80, 4},
    {"lineSpaceField", 96, 80, 3},
    {"shiftField", 176, 80, 2},
    {"marginField", 16, 128, 3},
    {"midSpaceField", 96, 128, 3},
}};

void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(scalePixels(left), scalePixels(top), scalePixels(width), scalePixels(height));
}

void makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->move(scalePixels(left), scalePixels(top));
    label->adjustSize();
}

QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& text, int left, int top,
                        int width, int height)
{
    auto* button = new PushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    place(button, left, top, width, height);
    button->setAutoDefault(false);
    return button;
}

} // namespace

MainWindow::MainWindow(RenderModel& model, UserDialogs& dialogs, const SystemBeep& beep,
                       const ThemeLibrary& themeLibrary, ImageWrites& writes, TextFiles& texts,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model), dialogs_(dialogs), writes_(writes), texts_(texts)
{
    buildControls(beep, themeLibrary);
    connectControls();
    setWindowTitle(QStringLiteral("Dovrik"));
}

void MainWindow::showLoadedSettings()
{
    refreshSwatches();
}

void MainWindow::buildControls(const SystemBeep& beep, const ThemeLibrary& themeLibrary)
{
    setFont(windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(scalePixels(192), scalePixels(114));
    setFixedSize(scalePixels(339), scalePixels(378));

    textEdit_ = new TextBox(this);
    textEdit_->setObjectName(QStringLiteral("textEdit"));
    place(textEdit_, 8, 208, 321, 161);
    textEdit_->setFont(matchFont(scaledWindowFont("ＭＳ ゴシック", -16), FontTarget::Screen));
    textEdit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textEdit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    textEdit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textEdit_->setTabChangesFocus(true);

    auto* group = new ThemedGroupBox(tr("設定"), themeLibrary, this);
    group->setObjectName(QStringLiteral("settingsGroup"));
    place(group, 8, 8, 241, 193);
    group->setFont(windowFont());

    makeLabel(group, tr("表示:"), 8, 16);
    fontButton_ = makeButton(group, "fontButton", tr("フォント"), 104, 32, 57, 21);
    backgroundButton_ = makeButton(group, "backgroundButton", tr("背景色"), 160, 32, 57, 21);
    fontSwatch_ = new QLabel(QStringLiteral("TEXT"), group);
    fontSwatch_->setObjectName(QStringLiteral("fontSwatch"));
    place(fontSwatch_, 16, 32, 89, 21);
    fontSwatch_->setAlignment(Qt::AlignCenter);
    fontSwatch_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    fontSwatch_->setAutoFillBackground(true);
    fontSwatch_->setFocusPolicy(Qt::NoFocus);
    // Design look until the settings are loaded: the group's font on the button face.
    fontSwatch_->setBackgroundRole(QPalette::Button);

    makeLabel(group, tr("改行サイズ:"), 8, 64);
    makeLabel(group, tr("行間スペース:"), 88, 64);
    makeLabel(group, tr("シフトサイズ:"), 168, 64);
    makeLabel(group, tr("マージン:"), 8, 112);
    makeLabel(group, tr("中央スペース:"), 88, 112);
    for (std::size_t i = 0; i < fieldPlaces.size(); ++i) {
        const FieldPlace& field = fieldPlaces[i];
        const LayoutField& layout = LayoutFields[i];
        auto* edit = new NumberField(layout.min, layout.max, field.maxLength,
                                     model_.settings().*layout.member, beep, group);
        edit->setObjectName(QString::fromLatin1(field.objectName));
        place(edit, field.left, field.top, 57, 21);
        layoutFields_[i] = edit;
    }

    refPatternBox_ = new QCheckBox(tr("参照用模様を表示"), group);
    refPatternBox_->setObjectName(QStringLiteral("refPatternBox"));
    refPatternBox_->setChecked(model_.settings().referenceStripes);
    place(refPatternBox_, 8, 160, 121, 17);
    refColorSwatch_ = new ColorSwatch(model_.settings().stripeColor, group);
    refColorSwatch_->setObjectName(QStringLiteral("refColorSwatch"));
    place(refColorSwatch_, 128, 160, 57, 17);

    previewButton_ = makeButton(this, "previewButton", tr("プレビュー"), 256, 144, 73, 25);
    saveButton_ = makeButton(this, "saveButton", tr("保存"), 256, 176, 73, 25);

    NumberField* const* fields = layoutFields_.data();
    QWidget* const focusOrder[] = {textEdit_, fontButton_,    backgroundButton_, fields[0],
                                   fields[3], fields[4],      fields[2],         refPatternBox_,
                                   fields[1], previewButton_, saveButton_};
    for (std::size_t i = 0; i + 1 < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i], focusOrder[i + 1]);
    textEdit_->setFocus();
}

void MainWindow::connectControls()
{
    const auto guard = [this](void (MainWindow::*handler)()) {
        return [this, handler] { guarded(dialogs_, [&] { (this->*handler)(); }); };
    };
    // Qt also raises textChanged for a change of format that leaves the text as it was; the model
    // changes, and the preview renders, only for a new text.
    connect(textEdit_, &QPlainTextEdit::textChanged, this, guard(&MainWindow::takeText));
    // Told once the insertion is over and the box holds its text again, outside the editor's code.
    connect(textEdit_, &TextBox::insertionFailed, this, &MainWindow::reportMemoryShortage,
            Qt::QueuedConnection);
    // Opened once the drop is over, outside the editor's code, as the box's own text changes are.
    connect(
        textEdit_, &TextBox::fileDropped, this,
        [this](const QString& path) { guarded(dialogs_, [&] { texts_.openPath(path); }); },
        Qt::QueuedConnection);
    // A text opened from a file is shown as the box shows typed text: lines ended by line feeds.
    connect(&model_, &RenderModel::textReplaced, this, [this] {
        textEdit_->setPlainText(
            QString::fromStdU32String(model_.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
    for (std::size_t i = 0; i < layoutFields_.size(); ++i) {
        NumberField* edit = layoutFields_[i];
        const LayoutField& field = LayoutFields[i];
        connect(edit, &NumberField::changed, this, [this, edit, &field] {
            guarded(dialogs_, [&] { model_.setLayoutValue(field, edit->value()); });
        });
    }
    connect(refPatternBox_, &QCheckBox::toggled, this,
            [this](bool on) { guarded(dialogs_, [&] { model_.setReferenceStripes(on); }); });
    connect(fontButton_, &QPushButton::clicked, this, guard(&MainWindow::pickFont));
    connect(backgroundButton_, &QPushButton::clicked, this, guard(&MainWindow::pickBackgroundColor));
    connect(refColorSwatch_, &ColorSwatch::clicked, this, guard(&MainWindow::pickReferenceColor));
    connect(previewButton_, &QPushButton::clicked, this, &MainWindow::previewToggleRequested);
    connect(saveButton_, &QPushButton::clicked, this, guard(&MainWindow::save));
    // One file at a time: while one is written the button waits, whichever window began it.
    connect(&writes_, &ImageWrites::busyChanged, saveButton_,
            [this](bool busy) { saveButton_->setEnabled(!busy); });
    connect(&model_, &RenderModel::settingsChanged, this, &MainWindow::showSettings);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    emit closing();
    // The program ends with its main window, also when the settings could not be written: the error
    // box has told the user, and a window that refuses to close would leave no way out.
    event->accept();
    QApplication::quit();
}

void MainWindow::shortenTo(int height)
{
    // Three lines of the box's font and its frame: less would hide where the typing goes.
    const int lowest = 3 * textEdit_->fontMetrics().lineSpacing() + 2 * textEdit_->frameWidth();
    const int cut = std::min(this->height() - height, textEdit_->height() - lowest);
    if (cut <= 0)
        return;
    textEdit_->resize(textEdit_->width(), textEdit_->height() - cut);
    setFixedSize(width(), this->height() - cut);
}

void MainWindow::takeText()
{
    try {
        model_.setText(withCrLfBreaks(textEdit_->toPlainText().toStdU32String()));
    } catch (const std::bad_alloc&) {
        // The model keeps the text it had; the box goes back to it by taking back the change that
        // memory could not hold, once the editor has finished making it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                textEdit_->undo();
                reportMemoryShortage();
            },
            Qt::QueuedConnection);
    }
}

void MainWindow::reportMemoryShortage()
{
    showErrorBox(dialogs_, QString::fromStdString(outOfMemoryText()));
}

// A control set here raises no signal of its own, so nothing goes back to the model. A number field
// that reads the model's value already keeps its text: one left half typed ("", "+", a value out of
// range) while it has the focus is the source of that value, and rewriting it would take the text
// from under the user's cursor. Another value is shown as the model holds it, unclamped, so that the
// field reads what the model holds.
void MainWindow::showSettings()
{
    const RenderSettings& settings = model_.settings();
    for (std::size_t i = 0; i < LayoutFields.size(); ++i) {
        NumberField* field = layoutFields_[i];
        const std::int32_t value = settings.*LayoutFields[i].member;
        if (field->value() != value) {
            const QSignalBlocker quiet(field);
            field->setText(QString::number(value));
        }
    }
    {
        const QSignalBlocker quiet(refPatternBox_);
        refPatternBox_->setChecked(settings.referenceStripes);
    }
    refreshSwatches();
}

void MainWindow::refreshSwatches()
{
    const RenderSettings& settings = model_.settings();
    fontSwatch_->setFont(shownRenderFont(settings.font));
    QPalette palette = fontSwatch_->palette();
    palette.setColor(QPalette::Window, resolveColor(settings.pageColor));
    palette.setColor(QPalette::WindowText, resolveColor(settings.font.color));
    fontSwatch_->setPalette(palette);
    fontSwatch_->setBackgroundRole(QPalette::Window);
    refColorSwatch_->setColor(settings.stripeColor);
}

void MainWindow::pickFont()
{
    if (const auto font = dialogs_.pickFont(this, model_.settings().font, screenPixelsPerInch()))
        model_.setFont(*font);
}

void MainWindow::pickBackgroundColor()
{
    if (const auto color = dialogs_.pickColor(this, model_.settings().pageColor))
        model_.setPageColor(*color);
}

void MainWindow::pickReferenceColor()
{
    if (const auto color = dialogs_.pickColor(this, model_.settings().stripeColor))
        model_.setStripeColor(*color);
}

// Written whole or not at all.
void MainWindow::save()
{
    const auto path = dialogs_.pickSaveFile(this, saveDialogState_);
    if (!path)
        return;
    writes_.write(this, model_.job(), ImageFileFormat::Bmp, QFile::encodeName(*path).toStdString(),
                  screenPixelsPerInch());
}

} // namespace dovrik
