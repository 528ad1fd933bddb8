// The preview window's context menu: the view modes, copying the image and exporting it.
#include "ActiveWindow.h"
#include "DovrikWindowsTest.h"
#include "ImageDensity.h"
#include "OffscreenApplication.h"
#include "QStringPrinter.h"
#include "TableRows.h"
#include "WholeView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>(
    [](QApplication& app) { app.setApplicationName(QStringLiteral("Dovrik")); }));

const QStringList menuCaptions = {u"平行法"_s,
                                  u"交差法"_s,
                                  u"アナグリフ"_s,
                                  u"アナグリフの色"_s,
                                  u"アナグリフの方式"_s,
                                  u"その他の表示"_s,
                                  u"オートステレオグラムの設定"_s,
                                  u"3D画面用フレーム"_s,
                                  u"-"_s,
                                  u"表示倍率"_s,
                                  u"-"_s,
                                  u"奥行きの段階"_s,
                                  u"透明な背景"_s,
                                  u"-"_s,
                                  u"画像をコピー"_s,
                                  u"印刷の幅"_s,
                                  u"書き出し…"_s,
                                  u"-"_s,
                                  u"テキストを開く…"_s,
                                  u"テキストを保存…"_s};

// The captions of the window's actions, or of a menu's, with "-" for a separator.
QStringList captionsOf(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions)
        captions.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

// The captions of the popup menu that open shows, which is closed again; empty when none shows.
QStringList menuShownBy(const std::function<void()>& open)
{
    QStringList captions;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&captions, &look] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            captions = captionsOf(menu->actions());
            menu->close();
            look.stop();
        }
    });
    // A menu runs its own event loop, in which the timer fires until the menu shows (opening may turn
    // the loop before it does); without one, the loop below runs it.
    look.start(0);
    open();
    QTest::qWait(0);
    QApplication::processEvents();
    return captions;
}

class PreviewMenuTest : public DovrikWindowsTest {
protected:
    QStringList checkedModes()
    {
        QStringList checked;
        for (const char* name : {"parallelAction", "crossAction", "anaglyphAction", "leftEyeAction",
                                 "rightEyeAction", "overUnderAction"}) {
            if (child<QAction>(previewWindow(), name)->isChecked())
                checked.push_back(QString::fromLatin1(name));
        }
        return checked;
    }
    QStringList checkedFrames()
    {
        QStringList checked;
        for (QAction* action : child<QMenu>(previewWindow(), "framesMenu")->actions())
            if (action->isChecked())
                checked.push_back(action->objectName());
        return checked;
    }
    QString exportPath(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    void exportTo(const QString& typedPath, int filterIndex)
    {
        dialogs_.exportChoices = {ExportDialogState{typedPath, filterIndex}};
        exportAction()->trigger();
    }
    QStringList folderEntries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(PreviewMenuTest, ActionsCarryTheirCaptionsAndShortcuts)
{
    // The preview is not opened here: its actions, captions and the mark on the parallel view have
    // to be in place as soon as the windows exist.
    start();
    // With this policy Qt builds the context menu from the widget's own actions(), so the list
    // checked next is also the menu's content.
    EXPECT_EQ(previewWindow().contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(captionsOf(previewWindow().actions()), menuCaptions);
    EXPECT_EQ(copyAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(exportAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    for (const QAction* action : previewWindow().actions())
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut) << action->text().toStdString();
    EXPECT_EQ(checkedModes(), QStringList{u"parallelAction"_s});
}

struct OpeningRow {
    const char* name;
    // Opens the menu as the user does, in the shown preview window.
    void (*open)(PreviewWindow& window, QWidget& image, QWidget& viewport);
};

// Clicks go through the window system, as the user's do: the toolkit turns a right click into a
// context menu event there, not in the widget. The Menu key becomes one in the platform plugin (X11's,
// not the offscreen one), which sends it to the focus widget with the keyboard as its reason.
const OpeningRow openingRows[] = {
    {"RightClickOnTheImage",
     [](PreviewWindow& window, QWidget& image, QWidget&) {
         // The click is sent to the native window, so the point inside the image has to be mapped
         // to the window's coordinates first.
         QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, image.mapTo(&window, QPoint(5, 5)));
     }},
    {"RightClickBesideTheImage",
     [](PreviewWindow& window, QWidget& image, QWidget& viewport) {
         const QPoint beside(image.width() + 20, image.height() + 20);
         // A failure here leaves only the lambda, before the click is sent. menuShownBy then
         // returns an empty list, and the caller's comparison fails as well.
         ASSERT_TRUE(viewport.rect().contains(beside));
         QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, viewport.mapTo(&window, beside));
     }},
    {"MenuKey",
     [](PreviewWindow& window, QWidget&, QWidget&) {
         // Without an active window the application may have no focus widget. The next line falls
         // back to the window itself for the case that nothing inside it takes the focus.
         activateWindow(window);
         QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
         QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0),
                                   focus->mapToGlobal(QPoint(0, 0)));
         // sendEvent delivers at once and does not take ownership, so the event may live on the
         // stack. The call comes back only when the handler is done, a menu's own loop included.
         QApplication::sendEvent(focus, &request);
     }},
    {"ShiftF10",
     [](PreviewWindow& window, QWidget&, QWidget&) {
         activateWindow(window);
         QTest::keyClick(window.windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
     }},
    // The toolkit's scroll bars have a menu of their own, which the window's replaces.
    {"RightClickOnTheScrollBar",
     [](PreviewWindow& window, QWidget&, QWidget& viewport) {
         // Narrower than the image, so that the scroll bar shows.
         window.resize(120, 200);
         QApplication::processEvents();
         auto* area = qobject_cast<QScrollArea*>(viewport.parentWidget());
         ASSERT_NE(area, nullptr);
         QScrollBar* bar = area->horizontalScrollBar();
         ASSERT_TRUE(bar->isVisible());
         QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                           bar->mapTo(&window, QPoint(bar->width() / 2, bar->height() / 2)));
     }},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class MenuOpeningTest : public PreviewMenuTest, public testing::WithParamInterface<OpeningRow> {};

TEST_P(MenuOpeningTest, ShowsTheWindowsActions)
{
    startWithPreview();
    // Makes room beside the image for the row that clicks there. The events are processed next so
    // that the layout has settled before the row reads widths and maps points.
    previewWindow().resize(600, 400);
    QApplication::processEvents();
    const QStringList shown =
        menuShownBy([this] { GetParam().open(previewWindow(), *imageView(), *scrollArea()->viewport()); });
    EXPECT_EQ(shown, menuCaptions);
}

INSTANTIATE_TEST_SUITE_P(Routes, MenuOpeningTest, testing::ValuesIn(openingRows), RowName);

struct ModeRow {
    const char* name;
    const char* action;
    ViewMode mode;
    bool panelWide; // one panel's width (2 × margin + panelWidth) rather than the pair's
};

// Parallel has no row because it is the view the test starts from and returns to; each row here
// must change the image against it.
const ModeRow modeRows[] = {
    {"Cross", "crossAction", ViewMode::Cross, false},
    {"Anaglyph", "anaglyphAction", ViewMode::Anaglyph, true},
    {"LeftEye", "leftEyeAction", ViewMode::LeftEye, true},
    {"RightEye", "rightEyeAction", ViewMode::RightEye, true},
    {"OverUnder", "overUnderAction", ViewMode::OverUnder, true},
};

class ModeChoiceTest : public PreviewMenuTest, public testing::WithParamInterface<ModeRow> {};

TEST_P(ModeChoiceTest, SetsTheModelAndRendersThatView)
{
    const ModeRow& row = GetParam();
    startWithPreview();
    const QImage parallel = image();
    const QSize pairSize = parallel.size();

    child<QAction>(previewWindow(), row.action)->trigger();
    EXPECT_EQ(settings().viewMode, row.mode);
    EXPECT_EQ(checkedModes(), QStringList{QString::fromLatin1(row.action)});
    const int width = row.panelWide ? 2 * settings().margin + settings().panelWidth : pairSize.width();
    const int height = row.mode == ViewMode::OverUnder ? 2 * pairSize.height() : pairSize.height();
    EXPECT_EQ(image().size(), QSize(width, height));
    EXPECT_NE(image(), parallel);
    EXPECT_EQ(image(), viewImage(job()));

    parallelAction()->trigger();
    EXPECT_EQ(settings().viewMode, ViewMode::Parallel);
    EXPECT_EQ(checkedModes(), QStringList{u"parallelAction"_s});
    EXPECT_EQ(image(), parallel);
    EXPECT_TRUE(dialogs_.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeChoiceTest, testing::ValuesIn(modeRows), RowName);

// A colour pair shows the anaglyph in those colours at once, in one change, and the marks follow the
// model, also a loaded file's colours.
TEST_F(PreviewMenuTest, AnaglyphColoursShowTheAnaglyphInThem)
{
    writeSettings("[Dovrik]\r\nAnaglyph=amber-blue\r\n");
    startWithPreview();
    QAction* amberBlue = child<QAction>(previewWindow(), "amberBlueAction");
    QAction* greenMagenta = child<QAction>(previewWindow(), "greenMagentaAction");
    EXPECT_TRUE(amberBlue->isChecked());
    EXPECT_EQ(settings().viewMode, ViewMode::Parallel);

    int changes = 0;
    QObject::connect(&model(), &RenderModel::changed, [&changes] { ++changes; });
    greenMagenta->trigger();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings().viewMode, ViewMode::Anaglyph);
    EXPECT_EQ(settings().anaglyph, AnaglyphColors::GreenMagenta);
    EXPECT_TRUE(greenMagenta->isChecked());
    EXPECT_FALSE(amberBlue->isChecked());
    EXPECT_EQ(checkedModes(), QStringList{u"anaglyphAction"_s});
    EXPECT_EQ(image(), viewImage(job()));
    EXPECT_TRUE(dialogs_.errors.empty());
}

// Each choice of the autostereograms' settings shows an autostereogram with it, in one change, the
// crossed one staying crossed; the marks follow the model, and a cancelled pattern dialog changes
// nothing.
TEST_F(PreviewMenuTest, AutostereogramSettingsShowAnAutostereogramWithThem)
{
    startWithPreview();
    int changes = 0;
    QObject::connect(&model(), &RenderModel::changed, [&changes] { ++changes; });
    QAction* period200 = child<QAction>(previewWindow(), "period200Action");
    EXPECT_TRUE(child<QAction>(previewWindow(), "period150Action")->isChecked());
    period200->trigger();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings().viewMode, ViewMode::Autostereogram);
    EXPECT_EQ(settings().autostereogram.period, 200);
    EXPECT_TRUE(period200->isChecked());
    EXPECT_EQ(image(), viewImage(job()));

    child<QAction>(previewWindow(), "autostereogramCrossAction")->trigger();
    const QImage before = image();
    child<QAction>(previewWindow(), "otherDotsAction")->trigger();
    EXPECT_EQ(settings().viewMode, ViewMode::AutostereogramCross);
    EXPECT_EQ(settings().autostereogram.seed, 2U);
    EXPECT_NE(image(), before);

    QAction* guides = child<QAction>(previewWindow(), "guidesAction");
    EXPECT_TRUE(guides->isChecked());
    guides->trigger();
    EXPECT_FALSE(settings().autostereogram.guides);
    EXPECT_FALSE(guides->isChecked());

    QAction* pattern = child<QAction>(previewWindow(), "patternAction");
    QAction* random = child<QAction>(previewWindow(), "randomDotsAction");
    changes = 0;
    pattern->trigger();
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(pattern->isChecked());
    EXPECT_TRUE(random->isChecked());
    QImage tile(30, 30, QImage::Format_RGB32);
    tile.fill(qRgb(10, 120, 200));
    const QString tilePath = dir_.filePath(u"tile.png"_s);
    ASSERT_TRUE(tile.save(tilePath));
    dialogs_.patternChoice = tilePath;
    pattern->trigger();
    EXPECT_EQ(settings().autostereogram.pattern, tilePath.toStdString());
    EXPECT_TRUE(pattern->isChecked());
    EXPECT_FALSE(random->isChecked());
    EXPECT_EQ(image(), viewImage(job()));
    random->trigger();
    EXPECT_EQ(settings().autostereogram.pattern, "");
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A print width makes exports say the density that prints them that wide; one too wide for eyes
// looking in parallel is told below the image.
TEST_F(PreviewMenuTest, PrintWidthSetsTheExportsDensityAndWarnsWhenTooWide)
{
    startWithPreview();
    auto* notice = child<QLabel>(previewWindow(), "notice");
    EXPECT_TRUE(child<QAction>(previewWindow(), "printWidth0Action")->isChecked());
    child<QAction>(previewWindow(), "printWidth100Action")->trigger();
    EXPECT_EQ(settings().printWidthMm, 100);
    EXPECT_EQ(settings().viewMode, ViewMode::Parallel);
    EXPECT_TRUE(notice->isHidden());
    exportTo(exportPath("printed.png"), 0);
    const std::optional<Density> density = pngDensity(readFile(exportPath("printed.png")));
    ASSERT_TRUE(density.has_value());
    EXPECT_EQ(density->x, 3150U) << "316 pixels 100 mm wide: 80 per inch";

    child<QAction>(previewWindow(), "printWidth280Action")->trigger();
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(notice->text().remove(QChar(0x2060)).contains(u"65 mm"_s));
    crossAction()->trigger();
    EXPECT_TRUE(notice->isHidden());
    EXPECT_TRUE(dialogs_.errors.empty());
}

// Below an autostereogram the window says when the text has nothing off the page, and why a pattern
// file shows nothing, with no box at each key; the line goes once there is something to see.
TEST_F(PreviewMenuTest, NoticeSaysWhyAnAutostereogramShowsNothing)
{
    writeSettings("[Dovrik]\r\nViewMode=autostereogram\r\n");
    startWithPreview();
    auto* notice = child<QLabel>(previewWindow(), "notice");
    const auto said = [notice] { return notice->text().remove(QChar(0x2060)); };
    textEdit()->setPlainText(u"on the page"_s);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(said().contains(u"# で囲んで"_s)) << said().toStdString();
    textEdit()->setPlainText(u"#raised#"_s);
    EXPECT_TRUE(notice->isHidden());

    AutostereogramSettings missing = settings().autostereogram;
    missing.pattern = dir_.filePath(u"gone.png"_s).toStdString();
    model().setAutostereogramView(missing);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(said().contains(dir_.filePath(u"gone.png"_s))) << said().toStdString();
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A method shows the anaglyph made by it at once, in one change, and the info line names it beside
// the colours.
TEST_F(PreviewMenuTest, AnaglyphMethodsShowTheAnaglyphMadeByThem)
{
    startWithPreview();
    QAction* dubois = child<QAction>(previewWindow(), "duboisAnaglyphAction");
    EXPECT_TRUE(child<QAction>(previewWindow(), "greyAnaglyphAction")->isChecked());
    int changes = 0;
    QObject::connect(&model(), &RenderModel::changed, [&changes] { ++changes; });
    dubois->trigger();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings().viewMode, ViewMode::Anaglyph);
    EXPECT_EQ(settings().anaglyphMethod, AnaglyphMethod::Dubois);
    EXPECT_TRUE(dubois->isChecked());
    EXPECT_EQ(image(), viewImage(job()));
    const QString info = child<QLabel>(previewWindow(), "imageInfo")->text().remove(QChar(0x2060));
    EXPECT_TRUE(info.contains(u"アナグリフ (赤とシアン、デュボア法)"_s)) << info.toStdString();
    EXPECT_TRUE(dialogs_.errors.empty());
}

// A frame shows both eyes packed for a 3D screen at once, in one change; a text whose eye outgrows
// the frame is told below the image, with no error box at each key, until it fits again.
TEST_F(PreviewMenuTest, FramesShowThePackedFramesAndSayWhenTheEyeDoesNotFit)
{
    writeSettings("[Dovrik]\r\nViewMode=frame\r\nFrame=3840x2160\r\nPacking=ou-half\r\n");
    startWithPreview();
    EXPECT_EQ(checkedModes(), QStringList{});
    EXPECT_EQ(checkedFrames(), QStringList{u"frame2160TopAndBottomHalfAction"_s});
    EXPECT_EQ(captionsOf(child<QMenu>(previewWindow(), "framesMenu")->actions()),
              (QStringList{u"1920×1080 サイドバイサイド"_s, u"1920×1080 サイドバイサイド (ハーフ)"_s,
                           u"1920×1080 トップアンドボトム"_s, u"1920×1080 トップアンドボトム (ハーフ)"_s,
                           u"1920×1080 行インターリーブ"_s, u"1920×1080 列インターリーブ"_s,
                           u"1920×1080 チェッカーボード"_s, u"-"_s, u"3840×2160 サイドバイサイド"_s,
                           u"3840×2160 サイドバイサイド (ハーフ)"_s, u"3840×2160 トップアンドボトム"_s,
                           u"3840×2160 トップアンドボトム (ハーフ)"_s, u"3840×2160 行インターリーブ"_s,
                           u"3840×2160 列インターリーブ"_s, u"3840×2160 チェッカーボード"_s, u"-"_s,
                           u"左右の目を入れ替える"_s}));

    int changes = 0;
    QObject::connect(&model(), &RenderModel::changed, [&changes] { ++changes; });
    child<QAction>(previewWindow(), "frame1080SideBySideHalfAction")->trigger();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings().viewMode, ViewMode::Frame);
    EXPECT_EQ(settings().frame, (FrameFormat{{1920, 1080}, FramePacking::SideBySideHalf}));
    EXPECT_EQ(checkedFrames(), QStringList{u"frame1080SideBySideHalfAction"_s});
    EXPECT_EQ(image().size(), QSize(1920, 1080));
    EXPECT_EQ(image(), viewImage(job()));
    // The window shows the left eye's picture from its top left corner, where its text begins.
    QApplication::processEvents();
    const QRect shown = imageView()->visibleRegion().boundingRect();
    const QPoint start = previewWindow().view().textStart();
    EXPECT_GT(start.x(), 0);
    EXPECT_TRUE(shown.contains(start) && shown.contains(start + QPoint(100, 20)))
        << shown.x() << "," << shown.y() << " " << shown.width() << "×" << shown.height();
    auto* notice = child<QLabel>(previewWindow(), "notice");
    EXPECT_TRUE(notice->isHidden());

    // 120 lines of the start font are taller than 1080 pixels.
    const QImage fitted = image();
    textEdit()->setPlainText(u"ab#cd#\n"_s.repeated(120));
    EXPECT_FALSE(notice->isHidden());
    // Without the word joiners that keep its lines from breaking inside a word.
    const QString said = notice->text().remove(QChar(0x2060));
    EXPECT_TRUE(said.startsWith(u"片目の画像 156 × "_s)) << said.toStdString();
    EXPECT_TRUE(said.endsWith(u"ピクセルはフレーム 1920 × 1080 ピクセルに収まりません."_s)) << said.toStdString();
    EXPECT_EQ(image(), fitted);
    EXPECT_TRUE(dialogs_.errors.empty());
    textEdit()->setPlainText(u"ab"_s);
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(image(), viewImage(job()));

    parallelAction()->trigger();
    EXPECT_EQ(checkedFrames(), QStringList{});
    EXPECT_TRUE(notice->isHidden());
    mainWindow().close();
    EXPECT_NE(readFile(settingsPath())
                  .find("[Dovrik]\r\nViewMode=parallel\r\nFrame=1920x1080\r\nPacking=sbs-half\r\n"),
              std::string::npos)
        << readFile(settingsPath());
    EXPECT_TRUE(dialogs_.errors.empty());
}

// The menu's top level tells which of the other views or which frame is shown, with a check mark on
// the submenu's entry, as the checked entry inside it does.
TEST_F(PreviewMenuTest, SubmenuEntriesNameTheChoiceShown)
{
    writeSettings("[Dovrik]\r\nViewMode=frame\r\nFrame=1920x1080\r\nPacking=sbs\r\n");
    startWithPreview();
    QStringList captions = menuCaptions;
    captions[captions.indexOf(u"3D画面用フレーム"_s)] = u"3D画面用フレーム (1920×1080 サイドバイサイド)"_s;
    EXPECT_EQ(captionsOf(previewWindow().actions()), captions);
    auto* framesEntry = child<QMenu>(previewWindow(), "framesMenu")->menuAction();
    auto* otherViewsEntry = child<QMenu>(previewWindow(), "otherViewsMenu")->menuAction();
    EXPECT_TRUE(framesEntry->isChecked());
    EXPECT_FALSE(otherViewsEntry->isChecked());

    child<QAction>(previewWindow(), "leftEyeAction")->trigger();
    captions = menuCaptions;
    captions[captions.indexOf(u"その他の表示"_s)] = u"その他の表示 (左目)"_s;
    EXPECT_EQ(captionsOf(previewWindow().actions()), captions);
    EXPECT_TRUE(otherViewsEntry->isChecked());
    EXPECT_FALSE(framesEntry->isChecked());

    parallelAction()->trigger();
    EXPECT_EQ(captionsOf(previewWindow().actions()), menuCaptions);
    EXPECT_FALSE(otherViewsEntry->isCheckable());
    EXPECT_FALSE(framesEntry->isCheckable());
}

TEST_F(PreviewMenuTest, CheckMarkFollowsALoadedMode)
{
    writeSettings("[Settings]\r\nWordWrap=200\r\n[Dovrik]\r\nViewMode=cross\r\n");
    start();
    EXPECT_EQ(settings().viewMode, ViewMode::Cross);
    EXPECT_EQ(checkedModes(), QStringList{u"crossAction"_s});
}

TEST_F(PreviewMenuTest, CheckMarkFollowsAModeSetInTheModel)
{
    start();
    // Set in the model directly, with no action triggered, so the mark can move only by following
    // the model. Going back to parallel shows that the earlier mark is cleared.
    model().setViewMode(ViewMode::Anaglyph);
    EXPECT_EQ(checkedModes(), QStringList{u"anaglyphAction"_s});
    model().setViewMode(ViewMode::Parallel);
    EXPECT_EQ(checkedModes(), QStringList{u"parallelAction"_s});
}

// The depth levels item turns the levels syntax on and off in the model, which renders with it and
// saves it; its mark follows the model, also a loaded file's value in any letter case.
TEST_F(PreviewMenuTest, DepthLevelsItemSetsTheSyntaxAndFollowsTheModel)
{
    writeSettings("[Dovrik]\r\nDepth=LEVELS\r\n");
    startWithPreview();
    QAction* levels = child<QAction>(previewWindow(), "depthLevelsAction");
    EXPECT_EQ(settings().depth, DepthSyntax::Levels);
    EXPECT_TRUE(levels->isChecked());

    textEdit()->setPlainText(u"a#2b"_s);
    const QImage withLevels = image();
    levels->trigger();
    EXPECT_EQ(settings().depth, DepthSyntax::Marker);
    EXPECT_FALSE(levels->isChecked());
    EXPECT_NE(image(), withLevels);
    EXPECT_EQ(image(), viewImage(job()));

    model().setDepth(DepthSyntax::Levels);
    EXPECT_TRUE(levels->isChecked());
    EXPECT_EQ(image(), withLevels);
    mainWindow().close();
    EXPECT_NE(readFile(settingsPath()).find("[Dovrik]\r\nDepth=levels\r\n"), std::string::npos)
        << readFile(settingsPath());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(PreviewMenuTest, CopyPutsTheShownImageOnTheClipboard)
{
    startWithPreview();
    // The anaglyph is chosen so that a copy of the pair, instead of the view on show, would fail.
    anaglyphAction()->trigger();
    QApplication::clipboard()->clear();
    copyAction()->trigger();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // Both sides are brought to one pixel format, since images of different formats do not compare
    // equal even where their colours match.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), image().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(PreviewMenuTest, ShortcutsWorkInTheActiveWindow)
{
    startWithPreview();
    // The shortcuts have window context, so Qt acts on the keys only while this window is the
    // active one.
    activateWindow(previewWindow());
    QApplication::clipboard()->clear();
    QTest::keyClick(&previewWindow(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              image().convertToFormat(QImage::Format_RGB32));
    QTest::keyClick(&previewWindow(), Qt::Key_E, Qt::ControlModifier);
    // No answer is scripted, so the dialog is cancelled; that it was opened once is proof enough
    // that the key arrived.
    EXPECT_EQ(dialogs_.seenExportStarts.size(), 1u);
}

// Ctrl+C and Ctrl+E work in the main window too: Ctrl+C in the text box copies its selected text as
// ever, and the image when nothing is selected.
TEST_F(PreviewMenuTest, ShortcutsWorkInTheMainWindow)
{
    start();
    textEdit()->setPlainText(u"ab#cd#"_s);
    mainWindow().show();
    activateWindow(mainWindow());
    textEdit()->setFocus();
    ASSERT_TRUE(textEdit()->hasFocus());
    QApplication::clipboard()->clear();
    QTest::keyClick(mainWindow().windowHandle(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              viewImage(job()).convertToFormat(QImage::Format_RGB32));

    textEdit()->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(mainWindow().windowHandle(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"ab#cd#"_s);
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());

    QTest::keyClick(mainWindow().windowHandle(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(dialogs_.seenExportStarts.size(), 1u);
    EXPECT_FALSE(previewWindow().isVisible());
    EXPECT_TRUE(dialogs_.errors.empty());
}

struct ExportRow {
    const char* name;
    ViewMode mode;
    const char* typed;
    int filterIndex; // into exportFilterNames()
    const char* written;
    const char* readFormat; // as QImageReader tells it from the bytes
    bool panelWide;
    bool showsThePreview; // the preview's pixels, losslessly
};

const ExportRow exportRows[] = {
    {"PngFilter", ViewMode::Parallel, "pair", 0, "pair.png", "png", false, true},
    {"JpegFilter", ViewMode::Parallel, "pair", 1, "pair.jpg", "jpeg", false, false},
    {"BmpFilter", ViewMode::Parallel, "pair", 2, "pair.bmp", "bmp", false, true},
    {"JpsFilter", ViewMode::Parallel, "pair", 3, "pair.jps", "jpeg", false, false},
    {"PnsFilter", ViewMode::Parallel, "pair", 4, "pair.pns", "png", false, false},
    {"TypedJpegOverPngFilter", ViewMode::Parallel, "pair.JPEG", 0, "pair.JPEG", "jpeg", false, false},
    {"TypedPngOverBmpFilter", ViewMode::Parallel, "pair.png", 2, "pair.png", "png", false, true},
    {"UnknownExtensionKeepsTheFilter", ViewMode::Parallel, "pair.v2", 0, "pair.v2", "png", false, true},
    {"AnaglyphPng", ViewMode::Anaglyph, "pair", 0, "pair.png", "png", true, true},
    {"AnaglyphJpsIsAPair", ViewMode::Anaglyph, "pair", 3, "pair.jps", "jpeg", false, false},
    {"GifFilterIsTheWiggleOfTheEyes", ViewMode::Parallel, "pair", 5, "pair.gif", "gif", true, false},
    {"MpoFilterIsThePicturesOfTheEyes", ViewMode::Anaglyph, "pair", 6, "pair.mpo", "jpeg", true, false},
};

class ExportFormatTest : public PreviewMenuTest, public testing::WithParamInterface<ExportRow> {};

TEST_P(ExportFormatTest, WritesTheFormatOfFilterOrExtension)
{
    const ExportRow& row = GetParam();
    startWithPreview();
    const QSize pairSize = image().size();
    model().setViewMode(row.mode);

    exportTo(exportPath(row.typed), row.filterIndex);
    ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_TRUE(dialogs_.replaceQuestions.empty());
    EXPECT_EQ(folderEntries(), (QStringList{u"dovrik.ini"_s, QString::fromUtf8(row.written)}));
    QImageReader reader(exportPath(row.written));
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.format(), row.readFormat);
    const int width = row.panelWide ? 2 * settings().margin + settings().panelWidth : pairSize.width();
    EXPECT_EQ(reader.size(), QSize(width, pairSize.height()));
    if (row.showsThePreview) {
        EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32),
                  image().convertToFormat(QImage::Format_RGB32));
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, ExportFormatTest, testing::ValuesIn(exportRows), RowName);

TEST_F(PreviewMenuTest, ReplacingAnExistingFileAsksFirst)
{
    startWithPreview();
    const QString path = exportPath("pair.png");
    // The old content is no image, so the later checks tell an untouched file from a replaced one
    // with certainty.
    writeBytes(QFile::encodeName(path).toStdString(), "earlier");

    // No goes back to the dialog, at the name it asked about; cancelling it then writes nothing.
    dialogs_.replaceAnswer = false;
    exportTo(exportPath("pair"), 0);
    EXPECT_EQ(dialogs_.replaceQuestions, QStringList{path});
    // One opening for the export and one after the No. The single scripted choice is spent by
    // then, so the second opening is cancelled.
    ASSERT_EQ(dialogs_.seenExportStarts.size(), 2u);
    EXPECT_EQ(dialogs_.seenExportStarts[1].fileName, path);
    EXPECT_EQ(readFile(path), "earlier");

    // No, then another name in the dialog that comes back: the other file is written.
    dialogs_.exportChoices = {ExportDialogState{path, 0}, ExportDialogState{exportPath("other"), 0}};
    exportAction()->trigger();
    // The questions add up over the test: one from the first export and one from this. "other"
    // does not exist yet and is written without asking.
    EXPECT_EQ(dialogs_.replaceQuestions, (QStringList{path, path}));
    EXPECT_EQ(readFile(path), "earlier");
    EXPECT_EQ(QImageReader(exportPath("other.png")).size(), image().size());

    dialogs_.replaceAnswer = true;
    exportTo(path, 0);
    EXPECT_EQ(dialogs_.replaceQuestions, (QStringList{path, path, path}));
    EXPECT_EQ(QImageReader(path).size(), image().size());
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(PreviewMenuTest, FailedExportShowsTheErrorAndLeavesNothing)
{
    startWithPreview();
    const QString path = exportPath("pair.png");
    // A folder in the file's place makes the write fail whatever rights the test runs with. It is
    // made before the listing is taken, so it belongs to the expected state.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"pair.png"_s));
    const QStringList before = folderEntries();

    exportTo(path, 0);
    ASSERT_EQ(dialogs_.errors.size(), 1);
    EXPECT_TRUE(dialogs_.errors[0].startsWith(u"ファイル "_s + path)) << dialogs_.errors[0].toStdString();
    // A folder is not something to replace, so the export goes straight to the error without
    // asking.
    EXPECT_TRUE(dialogs_.replaceQuestions.empty());
    EXPECT_EQ(folderEntries(), before);
    EXPECT_TRUE(QDir(path).isEmpty());
}

// 3,640 lines of the start font with margins of 9 are 65,536 rows, a row more than JPEG holds: the
// error box says both sizes, and the earlier file and the preview stay as they were.
TEST_F(PreviewMenuTest, ExportTooLargeForItsFormatShowsBothSizesAndKeepsTheEarlierFile)
{
    startWithPreview(QString(u"x\n"_s).repeated(3639) + u"x"_s);
    marginField()->setValue(9);
    const QImage before = image().copy();
    const QString path = exportPath("pair.jpg");
    writeBytes(QFile::encodeName(path).toStdString(), "earlier");

    dialogs_.replaceAnswer = true;
    exportTo(path, 1);
    EXPECT_EQ(
        dialogs_.errors,
        QStringList{u"画像の大きさ 318 × 65536 ピクセルは JPEG の上限 65500 × 65500 ピクセルを超えます."_s});
    EXPECT_EQ(readFile(path), "earlier");
    EXPECT_EQ(folderEntries(), (QStringList{u"dovrik.ini"_s, u"pair.jpg"_s}));
    EXPECT_EQ(image(), before);
}

TEST_F(PreviewMenuTest, ExportDialogRemembersNameAndFilterForTheRun)
{
    startWithPreview();
    ASSERT_TRUE(QDir(dir_.path()).mkdir(u"sub"_s));
    exportTo(exportPath("sub/pair"), 3);
    exportAction()->trigger(); // cancelled
    exportAction()->trigger();

    ASSERT_EQ(dialogs_.seenExportStarts.size(), 3u);
    EXPECT_EQ(dialogs_.seenExportStarts[0].fileName, u""_s);
    EXPECT_EQ(dialogs_.seenExportStarts[0].filterIndex, 0);
    for (const unsigned later : {1u, 2u}) {
        EXPECT_EQ(dialogs_.seenExportStarts[later].fileName, exportPath("sub/pair.jps"));
        EXPECT_EQ(dialogs_.seenExportStarts[later].filterIndex, 3);
    }
    EXPECT_EQ(QDir(exportPath("sub")).entryList(QDir::Files), QStringList{u"pair.jps"_s});
}

} // namespace
