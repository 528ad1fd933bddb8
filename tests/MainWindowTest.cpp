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
    QSize ImageSize() { return Image().size(); }
    void CloseMain()
    {
        QCloseEvent close;
        QApplication::sendEvent(&Main(), &close);
    }
};

TEST_F(MainWindowTest, StartUpWithStoredValuesRendersNothing)
{
    WriteSettings("[Settings]\r\nWordWrap=200\r\nRefPattern=1\r\n");
    Start();
    EXPECT_EQ(Main().seWordWrap->text(), "200");
    EXPECT_TRUE(Main().cbShowRef->isChecked());
    EXPECT_FALSE(Preview().isVisible());
    // Still the first picture of the preview's creation, at the image control's initial size.
    EXPECT_EQ(ImageSize(), QSize(407, 443));
    EXPECT_TRUE(dialogs_.Errors.empty());
    EXPECT_EQ(Main().windowTitle(), "Dovrik");
}

TEST_F(MainWindowTest, FirstStartWritesTheSettingsFile)
{
    Start();
    EXPECT_EQ(ReadFile(SettingsPath()).substr(0, 12), "[Settings]\r\n");
    EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(MainWindowTest, PreviewTogglesAndTheCloseBoxOnlyHides)
{
    Start();
    Main().btnPreview->click();
    EXPECT_TRUE(Preview().isVisible());
    EXPECT_EQ(ImageSize(), QSize(316, 32));

    Main().btnPreview->click();
    EXPECT_FALSE(Preview().isVisible());

    Main().seWordWrap->SetValue(300); // hidden: renders nothing
    EXPECT_EQ(ImageSize(), QSize(316, 32));
    Main().btnPreview->click();
    EXPECT_EQ(ImageSize(), QSize(636, 32));

    Preview().close();
    EXPECT_FALSE(Preview().isVisible());
    Main().btnPreview->click();
    EXPECT_TRUE(Preview().isVisible());
}

TEST_F(MainWindowTest, VisiblePreviewFollowsTextAndNumbers)
{
    Start();
    Main().btnPreview->click();
    QTest::keyClicks(Main().txt, "ab");
    QTest::keyClick(Main().txt, Qt::Key_Return);
    QTest::keyClicks(Main().txt, "#cd#");
    EXPECT_EQ(Main().CurrentRenderSettings().Text, U"ab\r\n#cd#");
    EXPECT_EQ(ImageSize(), QSize(316, 2 * 16 + 16 + 2));

    Main().seMargin->setText("0"); // half typed: renders with Margin 0 at once
    EXPECT_EQ(ImageSize(), QSize(300, 2 * 16 + 2));
    Main().cbShowRef->setChecked(true);
    EXPECT_EQ(Image().pixel(10 + 70, 0) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(MainWindowTest, ScrollBarsFollowTheImageSize)
{
    Start();
    Main().btnPreview->click();
    QScrollArea& box = *Preview().ScrollBox1;
    Preview().resize(400, 300);
    QApplication::processEvents();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
    Main().seWordWrap->SetValue(1000);
    QApplication::processEvents();
    EXPECT_TRUE(box.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(box.verticalScrollBar()->isVisible());
    Main().seWordWrap->SetValue(100);
    QApplication::processEvents();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
}

TEST_F(MainWindowTest, CancelledPickersChangeNothing)
{
    Start();
    Main().btnPreview->click();
    const RenderSettings before = Main().CurrentRenderSettings();
    const QImage image = Image();
    Main().btnSetFont->click();
    Main().btnSetBGColor->click();
    emit Main().pnRefColor->clicked();
    Main().btnSave->click();
    EXPECT_EQ(dialogs_.Opened, 4);
    EXPECT_EQ(Main().CurrentRenderSettings().Font, before.Font);
    EXPECT_EQ(Main().BackgroundColor(), before.BGColor);
    EXPECT_EQ(Main().ReferenceColor(), before.RefColor);
    EXPECT_EQ(Image(), image);
    EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(MainWindowTest, ConfirmedPickersRefreshSwatchesAndRender)
{
    Start();
    Main().btnPreview->click();
    dialogs_.Color = 0x000000FF;
    emit Main().pnRefColor->clicked();
    EXPECT_EQ(Main().pnRefColor->Color(), 0x000000FF);
    Main().btnSetBGColor->click();
    EXPECT_EQ(Main().pnFont->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(Image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

    FontDescription font = Main().RenderFont();
    font.Height = -24;
    dialogs_.Font = font;
    Main().btnSetFont->click();
    EXPECT_EQ(ImageSize(), QSize(316, 24 + 16));
}

TEST_F(MainWindowTest, SaveWhileHiddenMatchesTheCommandLineRenderer)
{
    Start();
    Main().txt->setPlainText(QStringLiteral("立体#視#\nab#cd"));
    Main().seShiftPixel->SetValue(3);
    Main().cbShowRef->setChecked(true);
    dialogs_.SavePath = dir_.filePath("pair.bmp");
    Main().btnSave->click();
    EXPECT_FALSE(Preview().isVisible());
    ASSERT_TRUE(dialogs_.Errors.empty()) << dialogs_.Errors.front().toStdString();
    EXPECT_EQ(dialogs_.SeenFileNames, QStringList{"*.bmp"});

    QProcess render;
    render.start(DOVRIK_RENDER_PATH, {"--text", "立体#視#\nab#cd", "--set", "Shift=3", "--set",
                                      "RefPattern=1", "--output", dir_.filePath("expected.bmp")});
    ASSERT_TRUE(render.waitForFinished(60000));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    EXPECT_EQ(ReadFile(dir_.filePath("pair.bmp")), ReadFile(dir_.filePath("expected.bmp")));

    Main().btnSave->click();
    EXPECT_EQ(dialogs_.SeenFileNames.back(), dir_.filePath("pair.bmp"));
}

TEST_F(MainWindowTest, FailedSaveShowsTheMessage)
{
    Start();
    dialogs_.SavePath = dir_.filePath("missing/pair.bmp");
    Main().btnSave->click();
    ASSERT_EQ(dialogs_.Errors.size(), 1);
    EXPECT_EQ(dialogs_.Errors[0], "ファイル " + dir_.filePath("missing/pair.bmp") + " を作成できません.");
}

TEST_F(MainWindowTest, BadFontColorShowsTheErrorAndKeepsDesignValues)
{
    WriteSettings("[Settings]\r\nFontColor=Red\r\nWordWrap=300\r\n");
    Start();
    ASSERT_EQ(dialogs_.Errors.size(), 1);
    EXPECT_EQ(dialogs_.Captions[0], "Dovrik");
    EXPECT_EQ(dialogs_.Errors[0], "'Red' is not a valid integer value.");
    EXPECT_EQ(Main().seWordWrap->text(), "140");
    EXPECT_EQ(Main().RenderFont(), FontDescription{});
    EXPECT_EQ(Main().pnFont->text(), "TEXT");

    CloseMain();
    RenderSettings reread;
    RenderSettingsHolders holders(reread);
    ReadSettings(holders, SettingsPath().toStdString(), 96);
    EXPECT_EQ(reread.Font.Color, clWindowText);
    EXPECT_EQ(reread.WordWrap, 140);
}

TEST_F(MainWindowTest, CloseSavesHalfTypedValuesAsTheyRead)
{
    Start();
    Main().seWordWrap->setText("9999");
    Main().seMargin->setText("");
    CloseMain();
    const std::string saved = ReadFile(SettingsPath());
    EXPECT_NE(saved.find("WordWrap=9999\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Margin=1\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, UnwritableSettingsShowThePathAtStartAndClose)
{
    QDir(dir_.path()).mkdir("dovrik.ini");
    Start();
    const QString expected = SettingsPath() + " に書き込めません.";
    ASSERT_EQ(dialogs_.Errors.size(), 1);
    EXPECT_EQ(dialogs_.Errors[0], expected);
    CloseMain();
    ASSERT_EQ(dialogs_.Errors.size(), 2);
    EXPECT_EQ(dialogs_.Errors[1], expected);
}

TEST_F(MainWindowTest, RefusedRenderKeepsThePreviousImage)
{
    Start();
    Main().btnPreview->click();
    Main().seWordWrap->SetValue(1000);
    Main().seLineSpace->SetValue(100);
    const QImage before = Image().copy();
    // 200,000 lines of 116 pixels would need far more than the surface may take.
    Main().txt->setPlainText(QString("x\n").repeated(200000));
    ASSERT_EQ(dialogs_.Errors.size(), 1);
    EXPECT_NE(dialogs_.Errors.back().indexOf("2036"), -1);
    EXPECT_TRUE(Preview().isVisible());
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(Preview().img->size(), before.size());

    // The program goes on: the next change renders again.
    Main().txt->setPlainText(QStringLiteral("ok"));
    EXPECT_EQ(ImageSize(), QSize(2036, 32));
}

TEST_F(MainWindowTest, NumberFieldLeftThroughThePreviewWindowComesIntoRange)
{
    Start();
    Main().show();
    ActivateWindow(Main());
    Main().txt->setPlainText(QStringLiteral("a\nb"));
    Main().btnPreview->click();
    ActivateWindow(Main());
    Main().seLineSpace->setFocus();
    Main().seLineSpace->selectAll();
    QTest::keyClicks(Main().seLineSpace, "500");
    ASSERT_EQ(ImageSize().height(), 2 * 16 + 500 + 2 * 8);

    // A click into the image, then one into the text box: the press reaches the text box before
    // the main window is active again.
    ActivateWindow(Preview());
    QTest::mouseClick(Preview().img, Qt::LeftButton);
    QTest::mouseClick(Main().txt, Qt::LeftButton);
    ActivateWindow(Main());
    EXPECT_TRUE(Main().txt->hasFocus());
    EXPECT_EQ(Main().seLineSpace->text(), "100");
    EXPECT_EQ(ImageSize().height(), 2 * 16 + 100 + 2 * 8);
    CloseMain();
    EXPECT_NE(ReadFile(SettingsPath()).find("LineSpace=100\r\n"), std::string::npos);
}

struct ButtonKeyCase {
    const char* Name;
    QPushButton* MainWindow::*Button;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

std::ostream& operator<<(std::ostream& out, const ButtonKeyCase& row)
{
    return out << row.Name;
}

class MainWindowButtonKeyTest : public MainWindowTest, public testing::WithParamInterface<ButtonKeyCase> {};

TEST_P(MainWindowButtonKeyTest, PressesTheFocusedButtonAsSpaceDoes)
{
    Start();
    Main().show();
    ActivateWindow(Main());
    QPushButton* button = Main().*GetParam().Button;
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyPress(button, GetParam().Key, GetParam().Modifiers);
    EXPECT_TRUE(button->isDown());
    // A held key repeats its press; the button stays down and clicks once, on the release.
    QKeyEvent repeat(QEvent::KeyPress, GetParam().Key, GetParam().Modifiers, QString(), true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(button, GetParam().Key, GetParam().Modifiers);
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
                         [](const auto& info) { return std::string(info.param.Name); });

struct TitleCase {
    const char* Name;
    const char* Path;
    const char* Title;
};

class ApplicationTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, CutsAtTheFirstDotAndLowersTheRest)
{
    EXPECT_EQ(ApplicationTitle(GetParam().Path), GetParam().Title);
}

const TitleCase titles[] = {
    {"Plain", "/usr/bin/dovrik", "dovrik"},
    {"UpperCase", "C:/Tools/ABC.DEF.EXE", "Abc"},
    {"Mixed", "/opt/Dovrik.bin", "Dovrik"},
    {"NoFolder", "STEREO", "Stereo"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ApplicationTitleTest, testing::ValuesIn(titles),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ErrorBox, CaptionIsTheApplicationTitleAndTheMessageGetsItsPeriod)
{
    ScriptedDialogs dialogs;
    SetDialogs(&dialogs);
    Guarded([] { throw std::runtime_error("ストリームへの書き込みエラー"); });
    Guarded([] { throw std::runtime_error("failed (disk)"); });
    Guarded([] {});
    SetDialogs(nullptr);
    ASSERT_EQ(dialogs.Errors.size(), 2);
    EXPECT_EQ(dialogs.Captions[0], QApplication::applicationName());
    EXPECT_EQ(dialogs.Errors[0], "ストリームへの書き込みエラー.");
    EXPECT_EQ(dialogs.Errors[1], "failed (disk)");
}

} // namespace
