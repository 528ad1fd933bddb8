// The desktop program on a screen that Qt scales by DOVRIK_SCALE_FACTOR. The factor must be in place
// before the application exists, so this file is built into one test program per factor.
#include "DovrikWindowsTest.h"
#include "FontPicker.h"
#include "ImageDensity.h"
#include "NumberField.h"
#include "OffscreenApplication.h"
#include "SettingsFile.h"
#include "TableRows.h"
#include "Translation.h"
#include "WholeView.h"
#include "WindowScale.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

constexpr double scale = DOVRIK_SCALE_FACTOR;

const auto* const application = [] {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    return testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>);
}();

class ScreenScaleTest : public DovrikWindowsTest {
protected:
    void SetUp() override
    {
        DovrikWindowsTest::SetUp();
        ASSERT_EQ(qApp->devicePixelRatio(), scale);
    }

    // The preview's scroll box shows the image one image pixel per device pixel from its scroll
    // position on, and its own background beyond the image; the image is the whole render's, which
    // the preview paints only in part. Returns the part of the image shown.
    QRect expectScrollBoxShowsTheImage()
    {
        QApplication::processEvents();
        const QImage whole = viewImage(job());
        QScrollArea& box = *scrollArea();
        const QPixmap shot = box.viewport()->grab();
        EXPECT_EQ(shot.devicePixelRatio(), scale);
        QImage shown = shot.toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        // At a fractional scale a scroll position can fall between device pixels; the image then
        // begins on the nearer one.
        const QPoint origin =
            (QPointF(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value()) * scale).toPoint();
        const QRect onImage = QRect(origin, shown.size()) & whole.rect();
        const QRect onShown = onImage.translated(-origin);
        if (onImage.isEmpty()) {
            ADD_FAILURE() << "the scroll box shows none of the image";
            return onImage;
        }
        EXPECT_TRUE(shown.copy(onShown) == whole.copy(onImage))
            << "image pixels " << onImage.x() << "," << onImage.y() << " to " << onImage.right() << ","
            << onImage.bottom() << " differ from what the scroll box shows";

        const QRgb background = box.viewport()->palette().color(box.viewport()->backgroundRole()).rgb();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (!onShown.contains(x, y) && shown.pixel(x, y) != background) {
                    ADD_FAILURE() << "device pixel " << x << "," << y << " beyond the image is " << std::hex
                                  << shown.pixel(x, y) << ", not the background " << background;
                    return onImage;
                }
        return onImage;
    }
};

TEST_F(ScreenScaleTest, PreviewShowsEachImagePixelOnOneDevicePixel)
{
    start();
    // An odd width and height: at a scale of 1.5 or 2 the image control, measured in whole
    // device-independent pixels, ends beyond them.
    marginField()->setValue(9);
    midSpaceField()->setValue(21);
    lineSpaceField()->setValue(3);
    refPatternBox()->setChecked(true);
    textEdit()->setPlainText(QStringLiteral("立体#視#\nab#cd#"));
    previewButton()->click();
    ASSERT_EQ(image().size(), QSize(2 * 9 + 2 * 140 + 21, 2 * 9 + 2 * 16 + 3));
    // Wider than the image: on this screen the preview opens beside the main window, narrower.
    previewWindow().resize(420, 300);
    QApplication::processEvents();

    const QRect shown = expectScrollBoxShowsTheImage();
    EXPECT_EQ(shown.width(), image().width());
    EXPECT_EQ(shown.height(), image().height());
}

TEST_F(ScreenScaleTest, ScrollingReachesTheLastImagePixel)
{
    start();
    wordWrapField()->setValue(1000);
    marginField()->setValue(9);
    textEdit()->setPlainText(QStringLiteral("ab#cd#\n").repeated(40));
    previewButton()->click();
    previewWindow().resize(300, 200);
    QApplication::processEvents();
    QScrollArea& box = *scrollArea();
    for (QScrollBar* bar : {box.horizontalScrollBar(), box.verticalScrollBar()}) {
        ASSERT_TRUE(bar->isVisible());
        bar->setValue(bar->maximum());
    }

    const QRect shown = expectScrollBoxShowsTheImage();
    EXPECT_EQ(shown.right(), image().width() - 1);
    EXPECT_EQ(shown.bottom(), image().height() - 1);
}

struct ScrollCase {
    const char* name;
    ViewMode mode;
};

class ScrolledPreviewTest : public ScreenScaleTest, public testing::WithParamInterface<ScrollCase> {};

// A long text whose preview shows a small part of the image: wherever the scroll box stands, also a
// few pixels on from where it painted last and after a keystroke that moves every line, it shows
// the whole render's pixels. Stripes, a shift wider than the gap and characters from fallback faces.
TEST_P(ScrolledPreviewTest, ShowsTheWholeRenderWhereverItIsScrolled)
{
    start();
    shiftField()->setValue(30);
    midSpaceField()->setValue(10);
    refPatternBox()->setChecked(true);
    textEdit()->setPlainText(QStringLiteral("立体#視テキスト ☃ Ωμέγα ab#cdefghijklmnop\n").repeated(300));
    previewButton()->click();
    previewWindow().resize(300, 200);
    child<QAction>(previewWindow(), GetParam().name)->trigger();
    ASSERT_EQ(settings().viewMode, GetParam().mode);
    QApplication::processEvents();

    QScrollArea& box = *scrollArea();
    const auto scrollTo = [&box](double across, double down, int extra = 0) {
        box.horizontalScrollBar()->setValue(static_cast<int>(box.horizontalScrollBar()->maximum() * across));
        box.verticalScrollBar()->setValue(static_cast<int>(box.verticalScrollBar()->maximum() * down) +
                                          extra);
    };
    for (const auto& [across, down, extra] :
         {std::tuple{0.0, 0.0, 0}, {0.5, 0.5, 0}, {0.5, 0.5, 7}, {1.0, 1.0, 0}, {0.25, 0.75, 0}}) {
        scrollTo(across, down, extra);
        SCOPED_TRACE(testing::Message() << "scrolled to " << across << ", " << down << " + " << extra);
        expectScrollBoxShowsTheImage();
    }
    scrollTo(0.5, 0.5);
    textEdit()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(textEdit(), QStringLiteral("#x"));
    expectScrollBoxShowsTheImage();
}

const ScrollCase scrollCases[] = {
    {"parallelAction", ViewMode::Parallel},
    {"crossAction", ViewMode::Cross},
    {"anaglyphAction", ViewMode::Anaglyph},
    {"overUnderAction", ViewMode::OverUnder},
};

INSTANTIATE_TEST_SUITE_P(Modes, ScrolledPreviewTest, testing::ValuesIn(scrollCases), RowName);

TEST_F(ScreenScaleTest, PointSizesCountDevicePixels)
{
    writeSettings("[Settings]\r\nFontSize=12\r\n");
    start();
    // The offscreen screen has 96 dots per inch before Qt's scaling; 12 points are a sixth of an inch.
    const double pixelsPerInch = 96 * scale;
    EXPECT_EQ(screenPixelsPerInch(), pixelsPerInch);
    EXPECT_EQ(settings().font.height, -pixelsPerInch / 6);
    previewButton()->click();
    EXPECT_EQ(image().height(), 2 * 8 + pixelsPerInch / 6);
    EXPECT_NE(settingsText(settings(), screenPixelsPerInch()).find("FontSize=12\r\n"), std::string::npos);

    // The font swatch and the font dialog's sample show the font as tall as the preview does.
    EXPECT_EQ(fontSwatch()->font().pixelSize() * scale, pixelsPerInch / 6);
    const FontPicker dialog(settings().font, screenPixelsPerInch());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("sample"))->font().pixelSize() * scale,
              pixelsPerInch / 6);
}

// An image is a file the user publishes: the window saves, at the screen's pixels per inch, the bytes
// that dovrik-render writes at those pixels per inch without any scaling, glyph edges included. Small
// and large sizes of a face with hinting instructions, in every view mode the save writes.
TEST_F(ScreenScaleTest, SavedImageIsTheRenderersAtTheSamePixelsPerInch)
{
    const std::string text = "立体#視テキスト# ☃ Ωμέγα ab#cdefg#hij\nWAVY #浮かぶ# floats";
    for (const char* face : {"ＭＳ ゴシック", "DejaVu Serif"}) {
        for (const char* size : {"7", "12"}) {
            SCOPED_TRACE(testing::Message() << face << " " << size);
            writeSettings(std::string("[Settings]\r\nFontName=") + face + "\r\nFontSize=" + size +
                          "\r\nShift=3\r\nRefPattern=1\r\n");
            start();
            textEdit()->setPlainText(QString::fromStdString(text));
            dialogs_.savePath = dir_.filePath(u"pair.bmp"_s);
            saveButton()->click();
            ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();

            QProcess render;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove(u"QT_SCALE_FACTOR"_s);
            render.setProcessEnvironment(environment);
            render.start(QStringLiteral(DOVRIK_RENDER_PATH),
                         {u"--settings"_s, settingsPath(), u"--ppi"_s, QString::number(screenPixelsPerInch()),
                          u"--text"_s, QString::fromStdString(text), u"--output"_s,
                          dir_.filePath(u"expected.bmp"_s)});
            ASSERT_TRUE(render.waitForFinished(60000));
            ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
            EXPECT_TRUE(readFile(dir_.filePath(u"pair.bmp"_s)) == readFile(dir_.filePath(u"expected.bmp"_s)));
            windows_ = {};
        }
    }
}

// Export says the screen's pixels per inch, at which the font's points became the image's pixels, and
// writes the bytes that dovrik-render writes at those pixels per inch; a bitmap's fields stay 0.
TEST_F(ScreenScaleTest, ExportSaysTheScreensPixelsPerInch)
{
    const int pixelsPerInch = static_cast<int>(96 * scale);
    // PNG counts pixels per metre, rounded: 96, 144 and 192 per inch.
    const std::uint32_t perMetre = scale == 1 ? 3780 : scale == 1.5 ? 5669 : 7559;
    struct Written {
        const char* name;
        int filterIndex; // into exportFilterNames()
        Density density;
    };
    const auto perInch = static_cast<std::uint32_t>(pixelsPerInch);
    const Written files[] = {{"pair.png", 0, {perMetre, perMetre, 1}},
                             {"pair.jpg", 1, {perInch, perInch, 1}},
                             {"pair.bmp", 2, {0, 0, 0}},
                             {"pair.jps", 3, {perInch, perInch, 1}},
                             {"pair.pns", 4, {perMetre, perMetre, 1}}};
    const QString text = u"ab#cd#\n浮かぶ"_s;
    writeSettings("[Settings]\r\nFontSize=12\r\nRefPattern=1\r\n");
    start();
    ASSERT_EQ(screenPixelsPerInch(), pixelsPerInch);
    textEdit()->setPlainText(text);
    for (const Written& file : files) {
        SCOPED_TRACE(file.name);
        dialogs_.exportChoices = {
            ExportDialogState{dir_.filePath(QString::fromUtf8(file.name)), file.filterIndex}};
        exportAction()->trigger();
        ASSERT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
        const std::string exported = readFile(dir_.filePath(QString::fromUtf8(file.name)));
        EXPECT_EQ(fileDensity(exported), file.density);

        QProcess render;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QT_SCALE_FACTOR"_s);
        render.setProcessEnvironment(environment);
        const QString expected = dir_.filePath(u"expected-"_s + QString::fromUtf8(file.name));
        render.start(QStringLiteral(DOVRIK_RENDER_PATH),
                     {u"--settings"_s, settingsPath(), u"--ppi"_s, QString::number(pixelsPerInch),
                      u"--text"_s, text, u"--output"_s, expected});
        ASSERT_TRUE(render.waitForFinished(60000));
        ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
        EXPECT_TRUE(exported == readFile(expected));
    }
}

TEST_F(ScreenScaleTest, WindowsKeepTheirDesignedSizesWhichQtScales)
{
    start();
    EXPECT_EQ(mainWindow().size(), QSize(339, 378));
    EXPECT_EQ(previewWindow().size(), QSize(411, 447));
    EXPECT_EQ(textEdit()->font().pixelSize(), 16);
    EXPECT_EQ(windowFont().pixelSize(), 12);
}

// Each caption of the main window fits its place in either language: a button's and the check box's
// text stays inside the area the style draws it in and clear of the next control, and a label or the
// group's title stays clear of every other control. English words are longer than Japanese ones.
class CaptionFitTest : public ScreenScaleTest, public testing::WithParamInterface<Language> {
protected:
    void SetUp() override
    {
        ScreenScaleTest::SetUp();
        QCoreApplication::installTranslator(&loadTranslation(Speaker::Windows, GetParam()));
        start();
    }
    void TearDown() override
    {
        ScreenScaleTest::TearDown();
        // An empty translator in place of the one installed, which leaves the application with it.
        loadTranslation(Speaker::Windows, Language::Japanese);
    }
};

// Where text drawn from left in widget's font ends, counting the mnemonic marker out.
int textEnd(const QWidget& widget, int left, const QString& text)
{
    return left + widget.fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
}

TEST_P(CaptionFitTest, EveryCaptionFitsItsPlace)
{
    QWidget* group = child<QWidget>(mainWindow(), "settingsGroup");
    const auto othersThan = [](const QWidget* control) {
        QList<QWidget*> others = control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        others.removeAll(const_cast<QWidget*>(control));
        return others;
    };
    const auto clearOfOthers = [&](const QWidget* control, const QRect& textArea) {
        for (const QWidget* other : othersThan(control))
            EXPECT_FALSE(textArea.intersects(other->geometry()))
                << " '" << control->property("text").toString().toStdString() << "' runs into "
                << other->metaObject()->className() << " " << other->objectName().toStdString();
    };

    for (QPushButton* button : mainWindow().findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')),
                  contents.width())
            << button->text().toStdString();
    }

    QCheckBox* box = refPatternBox();
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect label = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const int end = textEnd(*box, box->x() + label.left(), box->text());
    EXPECT_LE(end, box->geometry().right() + 1) << box->text().toStdString();
    EXPECT_LE(end, refColorSwatch()->x()) << box->text().toStdString();

    for (QLabel* caption : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (caption == fontSwatch())
            continue;
        clearOfOthers(caption, caption->geometry());
    }
    const auto* groupBox = static_cast<const QGroupBox*>(group);
    EXPECT_LE(textEnd(*groupBox, scalePixels(8), groupBox->title()), groupBox->width())
        << groupBox->title().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest, testing::Values(Language::Japanese, Language::English),
                         [](const testing::TestParamInfo<Language>& instance) {
                             return instance.param == Language::English ? "English" : "Japanese";
                         });

} // namespace
