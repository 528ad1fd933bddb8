#include "ActiveWindow.h"
#include "ColorSwatch.h"
#include "Dialogs.h"
#include "DovrikWindowsTest.h"
#include "ErrorBox.h"
#include "ImageView.h"
#include "LayoutFields.h"
#include "NumberField.h"
#include "OffscreenApplication.h"
#include "RenderModel.h"
#include "SettingsFile.h"
#include "StartUp.h"
#include "SystemReasons.h"
#include "TableRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>(
    [](QApplication& app) { app.setApplicationName(QStringLiteral("Dovrik")); }));

class MainWindowTest : public DovrikWindowsTest {
protected:
    QSize imageSize() { return image().size(); }
    // Sends the close event directly, so the window need not be shown; sendEvent returns only
    // after the handler has run, so the settings file can be read right afterwards.
    void closeMain()
    {
        QCloseEvent close;
        QApplication::sendEvent(&mainWindow(), &close);
    }
};

TEST_F(MainWindowTest, StartUpWithStoredValuesRendersNothing)
{
    writeSettings("[Settings]\r\nWordWrap=200\r\nRefPattern=1\r\n");
    start();
    EXPECT_EQ(wordWrapField()->text(), u"200"_s);
    EXPECT_TRUE(refPatternBox()->isChecked());
    EXPECT_FALSE(previewWindow().isVisible());
    // Still the first picture of the preview's creation, at the image control's initial size.
    EXPECT_EQ(imageSize(), QSize(407, 443));
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(mainWindow().windowTitle(), u"Dovrik"_s);
}

TEST_F(MainWindowTest, FirstStartWritesTheSettingsFile)
{
    start();
    EXPECT_EQ(readFile(settingsPath()).substr(0, 12), "[Settings]\r\n");
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(MainWindowTest, PreviewTogglesAndTheCloseBoxOnlyHides)
{
    start();
    previewButton()->click();
    EXPECT_TRUE(previewWindow().isVisible());
    // Two pictures of the start wrap width, 140, with 20 between them and a margin of 8 on both
    // sides: 2 × 140 + 20 + 2 × 8 = 316. The empty text still takes one line, 16 + 2 × 8 = 32.
    EXPECT_EQ(imageSize(), QSize(316, 32));

    previewButton()->click();
    EXPECT_FALSE(previewWindow().isVisible());

    wordWrapField()->setValue(300); // hidden: renders nothing
    EXPECT_EQ(imageSize(), QSize(316, 32));
    previewButton()->click();
    // The value set while hidden is drawn now: 2 × 300 + 20 + 16.
    EXPECT_EQ(imageSize(), QSize(636, 32));

    previewWindow().close();
    EXPECT_FALSE(previewWindow().isVisible());
    previewButton()->click();
    EXPECT_TRUE(previewWindow().isVisible());
}

// A minimised preview is visible to the toolkit, not to the user: the button brings it back, as it
// was (maximised stays maximised), and the next press hides it.
TEST_F(MainWindowTest, PreviewButtonRestoresAMinimisedPreview)
{
    start();
    for (const Qt::WindowStates before :
         {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
        // Show, minimise, restore, hide: what a press does depends on the state the step before it
        // left.
        previewButton()->click();
        previewWindow().setWindowState(before | Qt::WindowMinimized);
        ASSERT_TRUE(previewWindow().isMinimized());

        previewButton()->click();
        EXPECT_TRUE(previewWindow().isVisible());
        EXPECT_FALSE(previewWindow().isMinimized());
        // Compares the maximised flag alone, since the state can hold others, such as the active
        // flag.
        EXPECT_EQ(previewWindow().windowState() & Qt::WindowMaximized, before);

        previewButton()->click();
        EXPECT_FALSE(previewWindow().isVisible());
        previewWindow().setWindowState(Qt::WindowNoState);
    }
}

TEST_F(MainWindowTest, VisiblePreviewFollowsTextAndNumbers)
{
    start();
    previewButton()->click();
    QTest::keyClicks(textEdit(), u"ab"_s);
    QTest::keyClick(textEdit(), Qt::Key_Return);
    QTest::keyClicks(textEdit(), u"#cd#"_s);
    EXPECT_EQ(model().text(), U"ab\r\n#cd#");
    EXPECT_EQ(imageSize(), QSize(316, 2 * 16 + 16 + 2));

    marginField()->setText(u"0"_s); // half typed: renders with Margin 0 at once
    EXPECT_EQ(imageSize(), QSize(300, 2 * 16 + 2));
    refPatternBox()->setChecked(true);
    EXPECT_EQ(image().pixel(10 + 70, 0) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(MainWindowTest, ScrollBarsFollowTheImageSize)
{
    start();
    previewButton()->click();
    QScrollArea& box = *scrollArea();
    previewWindow().resize(400, 300);
    QApplication::processEvents();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
    // The image becomes 2 × 1000 + 36 = 2036 wide, far over the 400 of the window, but stays 32
    // high, so only the horizontal bar appears. Layout changes are posted as events, hence
    // processEvents before each look.
    wordWrapField()->setValue(1000);
    QApplication::processEvents();
    EXPECT_TRUE(box.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(box.verticalScrollBar()->isVisible());
    wordWrapField()->setValue(100);
    QApplication::processEvents();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, CancelledPickersChangeNothing)
{
    start();
    previewButton()->click();
    const RenderSettings before = settings();
    const QImage shown = image();
    fontButton()->click();
    backgroundButton()->click();
    emit refColorSwatch()->clicked();
    saveButton()->click();
    EXPECT_EQ(dialogs_.opened, 4);
    EXPECT_EQ(settings().font, before.font);
    EXPECT_EQ(settings().pageColor, before.pageColor);
    EXPECT_EQ(settings().stripeColor, before.stripeColor);
    EXPECT_EQ(image(), shown);
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(MainWindowTest, ConfirmedPickersRefreshSwatchesAndRender)
{
    start();
    previewButton()->click();
    // This one colour answers both pickers that follow, so the reference colour and the background
    // both become red.
    dialogs_.color = Color::rgb(255, 0, 0);
    emit refColorSwatch()->clicked();
    EXPECT_EQ(refColorSwatch()->color(), Color::rgb(255, 0, 0));
    backgroundButton()->click();
    EXPECT_EQ(fontSwatch()->palette().color(QPalette::Window), QColor(Qt::red));
    // The corner lies in the margin, so it shows the background.
    EXPECT_EQ(image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

    FontDescription font = settings().font;
    // A negative height is the character height in pixels, so the one line becomes 24 high.
    font.height = -24;
    dialogs_.font = font;
    fontButton()->click();
    EXPECT_EQ(imageSize(), QSize(316, 24 + 16));
}

// The save shows what the preview shows: the pair in the current view mode, as dovrik-render draws it.
TEST_F(MainWindowTest, SaveWritesTheCurrentViewMode)
{
    start();
    textEdit()->setPlainText(QStringLiteral("ab#cd#"));
    model().setViewMode(ViewMode::Anaglyph);
    dialogs_.savePath = dir_.filePath(u"anaglyph.bmp"_s);
    saveButton()->click();
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.join(u' ').toStdString();

    QProcess render;
    render.start(QStringLiteral(DOVRIK_RENDER_PATH), {u"--text"_s, u"ab#cd#"_s, u"--view"_s, u"anaglyph"_s,
                                                      u"--output"_s, dir_.filePath(u"expected.bmp"_s)});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(readFile(dir_.filePath(u"anaglyph.bmp"_s)), readFile(dir_.filePath(u"expected.bmp"_s)));
    EXPECT_EQ(QImage(dir_.filePath(u"anaglyph.bmp"_s)).width(), 2 * 8 + 140);
}

// 4,000 lines, whose bitmap takes many times longer to paint and write than the event loop takes to
// turn once.
std::u32string saveLongerThanAnEventLoopTurn()
{
    std::u32string text;
    for (int i = 0; i < 4000; ++i)
        text += U"立体#視#テキスト ab#cd# ef\r\n";
    return text;
}

// A long save runs while the event loop turns, with the save button and the preview's export waiting
// until it ends, whether it writes the file or fails.
TEST_F(MainWindowTest, TheEventLoopTurnsDuringASaveThatWritesOneFileAtATime)
{
    start();
    model().setText(saveLongerThanAnEventLoopTurn());
    for (const QString& name : {u"long.bmp"_s, u"folder"_s}) {
        SCOPED_TRACE(name.toStdString());
        QDir(dir_.path()).mkpath(u"folder"_s);
        dialogs_.savePath = dir_.filePath(name);
        dialogs_.errors.clear();
        std::optional<std::pair<bool, bool>> enabledDuring;
        QTimer::singleShot(0, [&] { enabledDuring = {saveButton()->isEnabled(), exportAction()->isEnabled()}; });
        saveButton()->click();
        ASSERT_TRUE(enabledDuring.has_value()) << "the event loop stood still during the save";
        EXPECT_EQ(*enabledDuring, std::make_pair(false, false));
        EXPECT_TRUE(saveButton()->isEnabled());
        EXPECT_TRUE(exportAction()->isEnabled());
        EXPECT_EQ(dialogs_.errors.size(), name == u"folder"_s ? 1U : 0U);
    }
    // Every line of the text, each at least a font's height.
    EXPECT_GT(QImageReader(dir_.filePath(u"long.bmp"_s)).size().height(), 4000 * 16);
}

// The close that SIGTERM makes, in the middle of a save: the settings are saved at once, and the
// save goes on to a whole file before the program can end.
TEST_F(MainWindowTest, AClosingDuringASaveSavesTheSettingsAndTheFileEndsWhole)
{
    start();
    model().setText(saveLongerThanAnEventLoopTurn());
    writeSettings("[Settings]\r\nWordWrap=300\r\n");
    dialogs_.savePath = dir_.filePath(u"long.bmp"_s);
    bool closedDuring = false;
    QTimer::singleShot(0, [&] {
        closedDuring = !saveButton()->isEnabled();
        mainWindow().close();
    });
    saveButton()->click();
    ASSERT_TRUE(closedDuring) << "the close came after the save";
    EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.join(u' ').toStdString();
    EXPECT_NE(readFile(settingsPath()).find("WordWrap=140\r\n"), std::string::npos);
    const QImageReader reader(dir_.filePath(u"long.bmp"_s));
    EXPECT_GT(reader.size().height(), 4000 * 16);
    EXPECT_EQ(static_cast<std::int64_t>(QFileInfo(dir_.filePath(u"long.bmp"_s)).size()),
              54 + std::int64_t{reader.size().width()} * reader.size().height() * 4);
}

TEST_F(MainWindowTest, SaveWhileHiddenMatchesTheCommandLineRenderer)
{
    start();
    textEdit()->setPlainText(QStringLiteral("立体#視#\nab#cd"));
    shiftField()->setValue(3);
    refPatternBox()->setChecked(true);
    dialogs_.savePath = dir_.filePath(u"pair.bmp"_s);
    saveButton()->click();
    EXPECT_FALSE(previewWindow().isVisible());
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(dialogs_.seenFileNames, QStringList{u"*.bmp"_s});

    QProcess render;
    render.start(QStringLiteral(DOVRIK_RENDER_PATH),
                 {u"--text"_s, u"立体#視#\nab#cd"_s, u"--set"_s, u"Shift=3"_s, u"--set"_s, u"RefPattern=1"_s,
                  u"--output"_s, dir_.filePath(u"expected.bmp"_s)});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(readFile(dir_.filePath(u"pair.bmp"_s)), readFile(dir_.filePath(u"expected.bmp"_s)));

    saveButton()->click();
    EXPECT_EQ(dialogs_.seenFileNames.back(), dir_.filePath(u"pair.bmp"_s));
}

TEST_F(MainWindowTest, FailedSaveShowsTheMessage)
{
    start();
    dialogs_.savePath = dir_.filePath(u"missing/pair.bmp"_s);
    saveButton()->click();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(
        dialogs_.errors[0],
        u"ファイル "_s + dir_.filePath(u"missing/pair.bmp"_s) + u" を作成できません.\n"_s +
            QString::fromStdString(japaneseReason("そのようなファイルやディレクトリはありません", ENOENT)) +
            u"."_s);
}

// Each colour that does not convert shows its box and keeps its start value; every other key loads,
// and the close writes back all the user had.
TEST_F(MainWindowTest, BadColoursShowTheirErrorsAndCostOnlyTheirKeys)
{
    writeSettings("[Settings]\r\nFontColor=clNoSuch\r\nFontSize=20\r\nBGColor=Red\r\nWordWrap=300\r\n"
                  "Margin=4\r\nRefColor=clRed\r\n");
    start();
    ASSERT_EQ(dialogs_.errors.size(), 2);
    EXPECT_EQ(dialogs_.captions, (QStringList{u"Dovrik"_s, u"Dovrik"_s}));
    EXPECT_EQ(dialogs_.errors, (QStringList{u"'clNoSuch' is not a valid integer value."_s,
                                            u"'Red' is not a valid integer value."_s}));
    EXPECT_EQ(wordWrapField()->text(), u"300"_s);
    EXPECT_EQ(marginField()->text(), u"4"_s);
    EXPECT_EQ(settings().font.color, Color::system(SystemColor::WindowText));
    EXPECT_EQ(settings().font.height, -27);
    EXPECT_EQ(settings().stripeColor, Color::rgb(255, 0, 0));

    closeMain();
    RenderSettings reread;
    EXPECT_TRUE(readSettings(reread, settingsPath().toStdString(), 96).empty());
    EXPECT_EQ(reread.font.color, Color::system(SystemColor::WindowText));
    EXPECT_EQ(reread.font.height, -27);
    EXPECT_EQ(reread.pageColor, Color::White);
    EXPECT_EQ(reread.panelWidth, 300);
    EXPECT_EQ(reread.margin, 4);
    EXPECT_EQ(reread.stripeColor, Color::rgb(255, 0, 0));
}

TEST_F(MainWindowTest, CloseSavesHalfTypedValuesAsTheyRead)
{
    start();
    wordWrapField()->setText(u"9999"_s);
    marginField()->setText(u""_s);
    closeMain();
    const std::string saved = readFile(settingsPath());
    // Closing does not correct the text first: 9999 is saved as typed, and the empty margin field
    // reads as 1.
    EXPECT_NE(saved.find("WordWrap=9999\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Margin=1\r\n"), std::string::npos);
}

// The model is the one source of the settings: the controls show a change made to it and send
// nothing back, so that the change is heard once and the model keeps exactly what was set, a value
// outside a field's range included. A focused field whose half-typed text reads as the model's value
// keeps its text; a new value for it replaces the text.
TEST_F(MainWindowTest, ControlsFollowTheModelWithoutEchoAndLeaveAHalfTypedFieldAlone)
{
    start();
    mainWindow().show();
    activateWindow(mainWindow());
    marginField()->setFocus();
    marginField()->selectAll();
    QTest::keyClick(marginField(), Qt::Key_Backspace);
    ASSERT_EQ(marginField()->text(), u""_s);
    ASSERT_EQ(settings().margin, 1);

    QSignalSpy settingsChanges(&model(), &RenderModel::settingsChanged);
    QSignalSpy changes(&model(), &RenderModel::changed);
    RenderSettings next = settings();
    next.font.height = -24;
    next.pageColor = Color::rgb(255, 0, 0);
    next.panelWidth = 300;
    next.lineSpace = 5000;
    next.referenceStripes = true;
    next.stripeColor = Color::rgb(0, 255, 0);
    next.viewMode = ViewMode::Cross;
    model().setSettings(next);
    EXPECT_EQ(settingsChanges.count(), 1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(settings(), next);
    EXPECT_EQ(fontSwatch()->font().pixelSize(), 24);
    EXPECT_EQ(fontSwatch()->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(wordWrapField()->text(), u"300"_s);
    EXPECT_EQ(lineSpaceField()->text(), u"5000"_s);
    EXPECT_TRUE(refPatternBox()->isChecked());
    EXPECT_EQ(refColorSwatch()->color(), Color::rgb(0, 255, 0));
    EXPECT_TRUE(marginField()->hasFocus());
    EXPECT_EQ(marginField()->text(), u""_s);

    // The same settings again change nothing; a new margin reaches the focused field.
    model().setSettings(next);
    EXPECT_EQ(changes.count(), 1);
    model().setLayoutValue(LayoutFields[3], 7);
    EXPECT_EQ(marginField()->text(), u"7"_s);
    EXPECT_EQ(settings().margin, 7);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(settingsChanges.count(), 2);
}

// A keystroke hands the model its text, which the model then holds alone: the preview that laid it
// out and painted it keeps no hold on it, and a change of a setting leaves the very same text.
TEST_F(MainWindowTest, TheTypedTextIsHeldOnceAndSettingsLeaveItAlone)
{
    start();
    previewButton()->click();
    QTest::keyClicks(textEdit(), u"ab#cd#"_s);
    const SharedText typed = model().job().text;
    ASSERT_EQ(*typed, U"ab#cd#");
    ASSERT_EQ(imageSize(), QSize(316, 32));
    EXPECT_EQ(typed.use_count(), 2); // the model's and this test's

    wordWrapField()->setValue(300);
    model().setViewMode(ViewMode::Cross);
    ASSERT_EQ(imageSize(), QSize(636, 32));
    EXPECT_EQ(model().job().text, typed);
    EXPECT_EQ(typed.use_count(), 2);
}

TEST_F(MainWindowTest, UnwritableSettingsShowThePathAtStartAndClose)
{
    QDir(dir_.path()).mkdir(u"dovrik.ini"_s);
    start();
    const QString expected = settingsPath() + u" に書き込めません.\n"_s +
                             QString::fromStdString(japaneseReason("ディレクトリです", EISDIR)) + u"."_s;
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors[0], expected);
    closeMain();
    ASSERT_EQ(dialogs_.errors.size(), 2);
    EXPECT_EQ(dialogs_.errors[1], expected);
}

// The windows are made once the settings file has loaded: its boxes come while neither window
// exists. The box of a save that fails comes while the main window still shows, before it goes.
TEST_F(MainWindowTest, SettingsBoxesComeBeforeTheWindowsAndTheSaveBoxBeforeTheClose)
{
    QDir(dir_.path()).mkdir(u"dovrik.ini"_s);
    std::vector<bool> windowsThere;
    std::vector<bool> mainShown;
    dialogs_.atError = [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        windowsThere.push_back(std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
            return qobject_cast<MainWindow*>(window) || qobject_cast<PreviewWindow*>(window);
        }));
        mainShown.push_back(windows_.main && windows_.main->isVisible());
    };
    start();
    mainWindow().show();
    mainWindow().close();
    ASSERT_EQ(dialogs_.errors.size(), 2);
    EXPECT_EQ(windowsThere, (std::vector<bool>{false, true}));
    EXPECT_EQ(mainShown, (std::vector<bool>{false, true}));
    EXPECT_FALSE(mainWindow().isVisible());
}

// The swatches show the loaded font and colours, also the start values of a first start; a start
// whose load failed (no first file could be written) leaves them in their design look, the group's
// font on the button face.
TEST_F(MainWindowTest, SwatchesShowTheLoadedSettingsAndKeepTheirDesignLookWhenTheLoadFailed)
{
    for (const bool loads : {true, false}) {
        const QString path = settingsPath();
        if (!loads)
            QDir(dir_.path()).mkdir(u"dovrik.ini"_s);
        start();
        const QWidget* group = child<QWidget>(mainWindow(), "settingsGroup");
        EXPECT_EQ(dialogs_.errors.size(), loads ? 0 : 1) << loads;
        EXPECT_EQ(fontSwatch()->backgroundRole(), loads ? QPalette::Window : QPalette::Button) << loads;
        EXPECT_EQ(fontSwatch()->font() == group->font(), !loads) << loads;
        windows_ = {};
        QFile::remove(path);
    }
}

TEST_F(MainWindowTest, RefusedRenderKeepsThePreviousImage)
{
    start();
    previewButton()->click();
    wordWrapField()->setValue(1000);
    lineSpaceField()->setValue(100);
    const QImage before = image().copy();
    // 200,000 lines of 116 pixels would need far more than the surface may take.
    textEdit()->setPlainText(QString(u"x\n"_s).repeated(200000));
    ASSERT_EQ(dialogs_.errors.size(), 1);
    // The message names the size asked for; 2036 is the width for a wrap of 1000.
    EXPECT_NE(dialogs_.errors.back().indexOf(u"2036"_s), -1);
    EXPECT_TRUE(previewWindow().isVisible());
    EXPECT_EQ(image(), before);
    EXPECT_EQ(imageView()->size(), before.size());

    // The program goes on: the next change renders again.
    textEdit()->setPlainText(QStringLiteral("ok"));
    EXPECT_EQ(imageSize(), QSize(2036, 32));
}

// A size in the settings file whose pixels leave 32 bits is refused as too large, not drawn one
// pixel tall; the preview keeps its image.
TEST_F(MainWindowTest, FontSizeBeyondThirtyTwoBitsIsRefused)
{
    writeSettings("[Settings]\r\nFontSize=2147483647\r\n");
    start();
    textEdit()->setPlainText(QStringLiteral("x"));
    const QImage before = image().copy();
    previewButton()->click();
    // The height is 2^32 + 18. Cut to 32 bits it would be 18 and pass the limit, so the size has
    // to be worked out in more than 32 bits.
    EXPECT_EQ(dialogs_.errors, QStringList{u"画像の大きさ 316 × 4294967314 ピクセルは大きすぎます."_s});
    EXPECT_EQ(image(), before);
}

TEST_F(MainWindowTest, NumberFieldLeftThroughThePreviewWindowComesIntoRange)
{
    start();
    mainWindow().show();
    activateWindow(mainWindow());
    textEdit()->setPlainText(QStringLiteral("a\nb"));
    previewButton()->click();
    // Opening the preview may have taken the activation, and a field holds the keyboard focus only
    // while its window is active.
    activateWindow(mainWindow());
    lineSpaceField()->setFocus();
    lineSpaceField()->selectAll();
    QTest::keyClicks(lineSpaceField(), u"500"_s);
    // 500 is out of range but is drawn as typed; only leaving the field brings it down to 100.
    ASSERT_EQ(imageSize().height(), 2 * 16 + 500 + 2 * 8);

    // A click into the image, then one into the text box: the press reaches the text box before
    // the main window is active again.
    activateWindow(previewWindow());
    QTest::mouseClick(imageView(), Qt::LeftButton);
    QTest::mouseClick(textEdit(), Qt::LeftButton);
    activateWindow(mainWindow());
    EXPECT_TRUE(textEdit()->hasFocus());
    EXPECT_EQ(lineSpaceField()->text(), u"100"_s);
    // The correction also reaches the model and the image: 148 high instead of 548.
    EXPECT_EQ(imageSize().height(), 2 * 16 + 100 + 2 * 8);
    closeMain();
    EXPECT_NE(readFile(settingsPath()).find("LineSpace=100\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, EveryNumberFieldRefusesThroughTheBeepItWasHanded)
{
    start();
    for (NumberField* field :
         {wordWrapField(), lineSpaceField(), shiftField(), marginField(), midSpaceField()}) {
        const QString before = field->text();
        QTest::keyClick(field, Qt::Key_X);
        EXPECT_EQ(field->text(), before) << field->objectName().toStdString();
    }
    EXPECT_EQ(beeps_, 5);
}

struct ButtonKeyCase {
    const char* name;
    const char* button; // its object name
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// MainWindowTest is already a testing::Test, so the parameter comes through WithParamInterface and
// not TestWithParam, which would bring in a second one.
class MainWindowButtonKeyTest : public MainWindowTest, public testing::WithParamInterface<ButtonKeyCase> {};

TEST_P(MainWindowButtonKeyTest, PressesTheFocusedButtonAsSpaceDoes)
{
    start();
    mainWindow().show();
    activateWindow(mainWindow());
    QPushButton* button = child<QPushButton>(mainWindow(), GetParam().button);
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyPress(button, GetParam().key, GetParam().modifiers);
    EXPECT_TRUE(button->isDown());
    // A held key repeats its press; the button stays down and clicks once, on the release.
    QKeyEvent repeat(QEvent::KeyPress, GetParam().key, GetParam().modifiers, QString(), true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(button, GetParam().key, GetParam().modifiers);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(clicks.count(), 1);
}

// Return and the keypad's Enter are different key codes in Qt, so each button is tried with both.
const ButtonKeyCase buttonKeys[] = {
    {"FontReturn", "fontButton", Qt::Key_Return, Qt::NoModifier},
    {"FontKeypadEnter", "fontButton", Qt::Key_Enter, Qt::KeypadModifier},
    {"BackgroundReturn", "backgroundButton", Qt::Key_Return, Qt::NoModifier},
    {"BackgroundKeypadEnter", "backgroundButton", Qt::Key_Enter, Qt::KeypadModifier},
    {"PreviewReturn", "previewButton", Qt::Key_Return, Qt::NoModifier},
    {"PreviewKeypadEnter", "previewButton", Qt::Key_Enter, Qt::KeypadModifier},
    {"SaveReturn", "saveButton", Qt::Key_Return, Qt::NoModifier},
    {"SaveKeypadEnter", "saveButton", Qt::Key_Enter, Qt::KeypadModifier},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MainWindowButtonKeyTest, testing::ValuesIn(buttonKeys), RowName);

struct TitleCase {
    const char* name;
    const char* path;
    const char* title;
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

// C:/Tools/ABC.DEF.EXE loses its folder, then everything from the first dot, which leaves ABC; the
// first letter stays as it is and the others are lowered: Abc. A small first letter is not raised,
// as dovrik shows.
TEST_P(ApplicationTitleTest, CutsAtTheFirstDotAndLowersTheRest)
{
    EXPECT_EQ(applicationTitle(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

const TitleCase titles[] = {
    {"Plain", "/usr/bin/dovrik", "dovrik"},
    {"UpperCase", "C:/Tools/ABC.DEF.EXE", "Abc"},
    {"Mixed", "/opt/Dovrik.bin", "Dovrik"},
    {"NoFolder", "STEREO", "Stereo"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitleTest, testing::ValuesIn(titles), RowName);

// guarded runs the function it is given and shows what that throws as an error box. The Japanese
// message gets a period, the one ending in a bracket does not, and a function that throws nothing
// adds no box, so three calls leave two errors.
TEST(ErrorBox, CaptionIsTheApplicationTitleAndTheMessageGetsItsPeriod)
{
    ScriptedDialogs dialogs;
    guarded(dialogs, [] { throw std::runtime_error("ストリームへの書き込みエラー"); });
    guarded(dialogs, [] { throw std::runtime_error("failed (disk)"); });
    guarded(dialogs, [] {});
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.captions[0], QApplication::applicationName());
    EXPECT_EQ(dialogs.errors[0], u"ストリームへの書き込みエラー."_s);
    EXPECT_EQ(dialogs.errors[1], u"failed (disk)"_s);
}

} // namespace
