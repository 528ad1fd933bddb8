#include "ActiveWindow.h"
#include "ColorSwatch.h"
#include "Dialogs.h"
#include "DovrikWindowsTest.h"
#include "ErrorBox.h"
#include "ImageView.h"
#include "NumberField.h"
#include "OffscreenApplication.h"
#include "SettingsFile.h"
#include "StartUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QImage>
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

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace dovrik;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>(
    [](QApplication& application) { application.setApplicationName(QStringLiteral("Dovrik")); }));

class MainWindowTest : public DovrikWindowsTest {
protected:
    QSize imageSize() { return image().size(); }
    void closeMain()
    {
        QCloseEvent close;
        QApplication::sendEvent(&main(), &close);
    }
};

TEST_F(MainWindowTest, StartUpWithStoredValuesRendersNothing)
{
    writeSettings("[Settings]\r\nWordWrap=200\r\nRefPattern=1\r\n");
    start();
    EXPECT_EQ(main().seWordWrap->text(), "200");
    EXPECT_TRUE(main().cbShowRef->isChecked());
    EXPECT_FALSE(preview().isVisible());
    // Still the first picture of the preview's creation, at the image control's initial size.
    EXPECT_EQ(imageSize(), QSize(407, 443));
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(main().windowTitle(), "Dovrik");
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
    main().btnPreview->click();
    EXPECT_TRUE(preview().isVisible());
    EXPECT_EQ(imageSize(), QSize(316, 32));

    main().btnPreview->click();
    EXPECT_FALSE(preview().isVisible());

    main().seWordWrap->setValue(300); // hidden: renders nothing
    EXPECT_EQ(imageSize(), QSize(316, 32));
    main().btnPreview->click();
    EXPECT_EQ(imageSize(), QSize(636, 32));

    preview().close();
    EXPECT_FALSE(preview().isVisible());
    main().btnPreview->click();
    EXPECT_TRUE(preview().isVisible());
}

TEST_F(MainWindowTest, VisiblePreviewFollowsTextAndNumbers)
{
    start();
    main().btnPreview->click();
    QTest::keyClicks(main().txt, "ab");
    QTest::keyClick(main().txt, Qt::Key_Return);
    QTest::keyClicks(main().txt, "#cd#");
    EXPECT_EQ(main().currentRenderSettings().text, U"ab\r\n#cd#");
    EXPECT_EQ(imageSize(), QSize(316, 2 * 16 + 16 + 2));

    main().seMargin->setText("0"); // half typed: renders with Margin 0 at once
    EXPECT_EQ(imageSize(), QSize(300, 2 * 16 + 2));
    main().cbShowRef->setChecked(true);
    EXPECT_EQ(image().pixel(10 + 70, 0) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(MainWindowTest, ScrollBarsFollowTheImageSize)
{
    start();
    main().btnPreview->click();
    QScrollArea& box = *preview().scrollBox1;
    preview().resize(400, 300);
    QApplication::processEvents();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
    main().seWordWrap->setValue(1000);
    QApplication::processEvents();
    EXPECT_TRUE(box.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(box.verticalScrollBar()->isVisible());
    main().seWordWrap->setValue(100);
    QApplication::processEvents();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, CancelledPickersChangeNothing)
{
    start();
    main().btnPreview->click();
    const RenderSettings before = main().currentRenderSettings();
    const QImage shown = image();
    main().btnSetFont->click();
    main().btnSetBGColor->click();
    emit main().pnRefColor->clicked();
    main().btnSave->click();
    EXPECT_EQ(dialogs_.opened, 4);
    EXPECT_EQ(main().currentRenderSettings().font, before.font);
    EXPECT_EQ(main().backgroundColor(), before.bgColor);
    EXPECT_EQ(main().referenceColor(), before.refColor);
    EXPECT_EQ(image(), shown);
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(MainWindowTest, ConfirmedPickersRefreshSwatchesAndRender)
{
    start();
    main().btnPreview->click();
    dialogs_.color = 0x000000FF;
    emit main().pnRefColor->clicked();
    EXPECT_EQ(main().pnRefColor->color(), 0x000000FF);
    main().btnSetBGColor->click();
    EXPECT_EQ(main().pnFont->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

    FontDescription font = main().renderFont();
    font.height = -24;
    dialogs_.font = font;
    main().btnSetFont->click();
    EXPECT_EQ(imageSize(), QSize(316, 24 + 16));
}

TEST_F(MainWindowTest, SaveWhileHiddenMatchesTheCommandLineRenderer)
{
    start();
    main().txt->setPlainText(QStringLiteral("立体#視#\nab#cd"));
    main().seShiftPixel->setValue(3);
    main().cbShowRef->setChecked(true);
    dialogs_.savePath = dir_.filePath("pair.bmp");
    main().btnSave->click();
    EXPECT_FALSE(preview().isVisible());
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(dialogs_.seenFileNames, QStringList{"*.bmp"});

    QProcess render;
    render.start(DOVRIK_RENDER_PATH, {"--text", "立体#視#\nab#cd", "--set", "Shift=3", "--set",
                                      "RefPattern=1", "--output", dir_.filePath("expected.bmp")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(readFile(dir_.filePath("pair.bmp")), readFile(dir_.filePath("expected.bmp")));

    main().btnSave->click();
    EXPECT_EQ(dialogs_.seenFileNames.back(), dir_.filePath("pair.bmp"));
}

TEST_F(MainWindowTest, FailedSaveShowsTheMessage)
{
    start();
    dialogs_.savePath = dir_.filePath("missing/pair.bmp");
    main().btnSave->click();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors[0], "ファイル " + dir_.filePath("missing/pair.bmp") + " を作成できません.");
}

TEST_F(MainWindowTest, BadFontColorShowsTheErrorAndKeepsDesignValues)
{
    writeSettings("[Settings]\r\nFontColor=Red\r\nWordWrap=300\r\n");
    start();
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.captions[0], "Dovrik");
    EXPECT_EQ(dialogs_.errors[0], "'Red' is not a valid integer value.");
    EXPECT_EQ(main().seWordWrap->text(), "140");
    EXPECT_EQ(main().renderFont(), FontDescription{});
    EXPECT_EQ(main().pnFont->text(), "TEXT");

    closeMain();
    RenderSettings reread;
    RenderSettingsHolders holders(reread);
    readSettings(holders, settingsPath().toStdString(), 96);
    EXPECT_EQ(reread.font.color, clWindowText);
    EXPECT_EQ(reread.wordWrap, 140);
}

TEST_F(MainWindowTest, CloseSavesHalfTypedValuesAsTheyRead)
{
    start();
    main().seWordWrap->setText("9999");
    main().seMargin->setText("");
    closeMain();
    const std::string saved = readFile(settingsPath());
    EXPECT_NE(saved.find("WordWrap=9999\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Margin=1\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, UnwritableSettingsShowThePathAtStartAndClose)
{
    QDir(dir_.path()).mkdir("dovrik.ini");
    start();
    const QString expected = settingsPath() + " に書き込めません.";
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_EQ(dialogs_.errors[0], expected);
    closeMain();
    ASSERT_EQ(dialogs_.errors.size(), 2);
    EXPECT_EQ(dialogs_.errors[1], expected);
}

TEST_F(MainWindowTest, RefusedRenderKeepsThePreviousImage)
{
    start();
    main().btnPreview->click();
    main().seWordWrap->setValue(1000);
    main().seLineSpace->setValue(100);
    const QImage before = image().copy();
    // 200,000 lines of 116 pixels would need far more than the surface may take.
    main().txt->setPlainText(QString("x\n").repeated(200000));
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_NE(dialogs_.errors.back().indexOf("2036"), -1);
    EXPECT_TRUE(preview().isVisible());
    EXPECT_EQ(image(), before);
    EXPECT_EQ(preview().img->size(), before.size());

    // The program goes on: the next change renders again.
    main().txt->setPlainText(QStringLiteral("ok"));
    EXPECT_EQ(imageSize(), QSize(2036, 32));
}

TEST_F(MainWindowTest, NumberFieldLeftThroughThePreviewWindowComesIntoRange)
{
    start();
    main().show();
    activateWindow(main());
    main().txt->setPlainText(QStringLiteral("a\nb"));
    main().btnPreview->click();
    activateWindow(main());
    main().seLineSpace->setFocus();
    main().seLineSpace->selectAll();
    QTest::keyClicks(main().seLineSpace, "500");
    ASSERT_EQ(imageSize().height(), 2 * 16 + 500 + 2 * 8);

    // A click into the image, then one into the text box: the press reaches the text box before
    // the main window is active again.
    activateWindow(preview());
    QTest::mouseClick(preview().img, Qt::LeftButton);
    QTest::mouseClick(main().txt, Qt::LeftButton);
    activateWindow(main());
    EXPECT_TRUE(main().txt->hasFocus());
    EXPECT_EQ(main().seLineSpace->text(), "100");
    EXPECT_EQ(imageSize().height(), 2 * 16 + 100 + 2 * 8);
    closeMain();
    EXPECT_NE(readFile(settingsPath()).find("LineSpace=100\r\n"), std::string::npos);
}

struct ButtonKeyCase {
    const char* name;
    QPushButton* MainWindow::*button;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

std::ostream& operator<<(std::ostream& out, const ButtonKeyCase& row)
{
    return out << row.name;
}

class MainWindowButtonKeyTest : public MainWindowTest, public testing::WithParamInterface<ButtonKeyCase> {};

TEST_P(MainWindowButtonKeyTest, PressesTheFocusedButtonAsSpaceDoes)
{
    start();
    main().show();
    activateWindow(main());
    QPushButton* button = main().*GetParam().button;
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

const ButtonKeyCase buttonKeys[] = {
    {"FontReturn", &MainWindow::btnSetFont, Qt::Key_Return, Qt::NoModifier},
    {"FontKeypadEnter", &MainWindow::btnSetFont, Qt::Key_Enter, Qt::KeypadModifier},
    {"BackgroundReturn", &MainWindow::btnSetBGColor, Qt::Key_Return, Qt::NoModifier},
    {"BackgroundKeypadEnter", &MainWindow::btnSetBGColor, Qt::Key_Enter, Qt::KeypadModifier},
    {"PreviewReturn", &MainWindow::btnPreview, Qt::Key_Return, Qt::NoModifier},
    {"PreviewKeypadEnter", &MainWindow::btnPreview, Qt::Key_Enter, Qt::KeypadModifier},
    {"SaveReturn", &MainWindow::btnSave, Qt::Key_Return, Qt::NoModifier},
    {"SaveKeypadEnter", &MainWindow::btnSave, Qt::Key_Enter, Qt::KeypadModifier},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MainWindowButtonKeyTest, testing::ValuesIn(buttonKeys),
                         [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    const char* path;
    const char* title;
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, CutsAtTheFirstDotAndLowersTheRest)
{
    EXPECT_EQ(applicationTitle(GetParam().path), GetParam().title);
}

const TitleCase titles[] = {
    {"Plain", "/usr/bin/dovrik", "dovrik"},
    {"UpperCase", "C:/Tools/ABC.DEF.EXE", "Abc"},
    {"Mixed", "/opt/Dovrik.bin", "Dovrik"},
    {"NoFolder", "STEREO", "Stereo"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitleTest, testing::ValuesIn(titles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorBox, CaptionIsTheApplicationTitleAndTheMessageGetsItsPeriod)
{
    ScriptedDialogs dialogs;
    setDialogs(&dialogs);
    guarded([] { throw std::runtime_error("ストリームへの書き込みエラー"); });
    guarded([] { throw std::runtime_error("failed (disk)"); });
    guarded([] {});
    setDialogs(nullptr);
    ASSERT_EQ(dialogs.errors.size(), 2);
    EXPECT_EQ(dialogs.captions[0], QApplication::applicationName());
    EXPECT_EQ(dialogs.errors[0], "ストリームへの書き込みエラー.");
    EXPECT_EQ(dialogs.errors[1], "failed (disk)");
}

} // namespace
