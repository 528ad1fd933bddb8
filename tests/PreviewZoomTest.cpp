// The preview's zoom: whole factors repeat each image pixel, fitting shows the whole image, the keys
// and the wheel step through the zooms, and nothing written or copied changes with it; the line below
// the image tells the size, the view and the zoom. A frame view opens on its text.
#include "ActiveWindow.h"
#include "DovrikWindowsTest.h"
#include "OffscreenApplication.h"
#include "WholeView.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>(
    [](QApplication& app) { app.setApplicationName(QStringLiteral("Dovrik")); }));

class PreviewZoomTest : public DovrikWindowsTest {
protected:
    QAction* action(const char* name) { return child<QAction>(previewWindow(), name); }
    // What the image control shows, as the screen gets it.
    QImage shown() { return imageView()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The view's whole image at the preview's zoom with every pixel repeated, as far as the control
    // shows it from its top left corner.
    QImage enlarged(int factor)
    {
        const QImage whole = viewImage(job()).convertToFormat(QImage::Format_RGB32);
        return whole.scaled(whole.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    // The page's colour covers every pixel of the image the control shows.
    bool showsOnlyThePage()
    {
        const QRect visible = imageView()->visibleRegion().boundingRect();
        const QImage picture = shown().copy(visible);
        const QRgb page = picture.pixel(0, 0);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) != page)
                    return false;
        return true;
    }
};

TEST_F(PreviewZoomTest, WholeFactorsRepeatEachPixel)
{
    startWithPreview();
    EXPECT_EQ(imageView()->zoom(), 1);
    EXPECT_EQ(shown(), enlarged(1));
    for (const int factor : {2, 3}) {
        SCOPED_TRACE(factor);
        action("zoomInAction")->trigger();
        EXPECT_EQ(imageView()->zoom(), factor);
        EXPECT_EQ(imageView()->size(), image().size() * factor);
        EXPECT_EQ(shown(), enlarged(factor));
    }
    action("actualSizeAction")->trigger();
    EXPECT_EQ(imageView()->zoom(), 1);
    EXPECT_EQ(shown(), enlarged(1));
}

TEST_F(PreviewZoomTest, FitShowsTheWholeFrameAndFollowsTheWindow)
{
    writeSettings("[Dovrik]\r\nViewMode=frame\r\nFrame=3840x2160\r\nPacking=sbs\r\n");
    startWithPreview();
    action("fitAction")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(action("fitAction")->isChecked());
    const QSize room = scrollArea()->maximumViewportSize();
    EXPECT_LE(imageView()->width(), room.width());
    EXPECT_LE(imageView()->height(), room.height());
    // One side fills the room: the image is as large as the window lets it be.
    EXPECT_TRUE(imageView()->width() >= room.width() - 1 || imageView()->height() >= room.height() - 1);
    EXPECT_FALSE(scrollArea()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(scrollArea()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(showsOnlyThePage());

    previewWindow().resize(previewWindow().width() * 2, previewWindow().height());
    QApplication::processEvents();
    EXPECT_LE(imageView()->width(), scrollArea()->maximumViewportSize().width());
    EXPECT_GT(imageView()->width(), room.width());

    // Any other zoom leaves fitting: the 7680 pixels wide frames fit at about a fifteenth, and the
    // next step up is an eighth.
    action("zoomInAction")->trigger();
    EXPECT_FALSE(action("fitAction")->isChecked());
    EXPECT_EQ(imageView()->zoom(), 1.0 / 8);
}

// Shrinking shows more of the image, and paints it at every key: an image that is too large is shown
// at most about 20 million pixels at a time, fitted or shrunk, and scrolls.
TEST_F(PreviewZoomTest, ALongTextIsShrunkOnlyAsFarAsMemoryAllows)
{
    // 316 × about 80,000 pixels.
    startWithPreview(u"ab#cd#\n"_s.repeated(5000));
    ASSERT_GT(std::int64_t{image().width()} * image().height(), 24'000'000);
    const auto shownPixels = [this] {
        const QSizeF room = QSizeF(scrollArea()->viewport()->size()) / imageView()->zoom();
        return std::min<double>(room.width(), image().width()) *
               std::min<double>(room.height(), image().height());
    };
    action("fitAction")->trigger();
    QApplication::processEvents();
    EXPECT_GT(imageView()->zoom(), double(scrollArea()->maximumViewportSize().height()) / image().height());
    EXPECT_LE(shownPixels(), 20.1e6);
    EXPECT_GT(shownPixels(), 15e6);
    EXPECT_TRUE(scrollArea()->verticalScrollBar()->isVisible());
    for (int i = 0; i < 8; ++i)
        action("zoomOutAction")->trigger();
    EXPECT_LE(shownPixels(), 20.1e6);
}

TEST(SmallestZoom, KeepsTheImagePixelsShownWithinTheirMemory)
{
    // An image of 20 million pixels or fewer may be shrunk any way.
    EXPECT_EQ(ImageView::smallestZoom({400, 400}, {7680, 2160}), 0);
    // A tall image narrower than the room: its whole width and 20 million pixels of it down.
    const double tall = ImageView::smallestZoom({400, 400}, {316, 100000});
    EXPECT_NEAR(316 * (400 / tall), 20e6, 1e3);
    // Wider and taller than the room at that zoom both ways.
    const double large = ImageView::smallestZoom({400, 400}, {20000, 20000});
    EXPECT_NEAR((400 / large) * (400 / large), 20e6, 1e3);
    // Never more than 1:1.
    EXPECT_EQ(ImageView::smallestZoom({8000, 8000}, {20000, 20000}), 1);
}

TEST_F(PreviewZoomTest, KeysAndTheWheelStepThroughTheZooms)
{
    startWithPreview();
    activateWindow(previewWindow());
    QTest::keyClick(previewWindow().windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(imageView()->zoom(), 2);
    QTest::keyClick(previewWindow().windowHandle(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(imageView()->zoom(), 3);
    QTest::keyClick(previewWindow().windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(imageView()->zoom(), 2);
    QTest::keyClick(previewWindow().windowHandle(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(imageView()->zoom(), 1);
    QTest::keyClick(previewWindow().windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(imageView()->zoom(), 0.5);

    QWidget* viewport = scrollArea()->viewport();
    const auto turn = [viewport](int eighths, Qt::KeyboardModifiers modifiers) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    };
    turn(120, Qt::ControlModifier);
    EXPECT_EQ(imageView()->zoom(), 1);
    // A touchpad's small turns add up to a notch.
    for (int i = 0; i < 4; ++i)
        turn(30, Qt::ControlModifier);
    EXPECT_EQ(imageView()->zoom(), 2);
    turn(-120, Qt::NoModifier);
    EXPECT_EQ(imageView()->zoom(), 2);
}

// Zooming keeps the image's point in the middle of the window where it is, as far as the scroll
// ranges allow.
TEST_F(PreviewZoomTest, ZoomKeepsTheMiddleOfTheWindow)
{
    writeSettings("[Dovrik]\r\nViewMode=frame\r\nFrame=1920x1080\r\nPacking=sbs\r\n");
    startWithPreview(u"ab#cd#"_s);
    const auto middle = [this] {
        const QWidget* viewport = scrollArea()->viewport();
        return imageView()->imagePoint(
            QPointF(scrollArea()->horizontalScrollBar()->value() + viewport->width() / 2.0,
                    scrollArea()->verticalScrollBar()->value() + viewport->height() / 2.0));
    };
    action("zoomOutAction")->trigger();
    action("zoomOutAction")->trigger();
    scrollArea()->horizontalScrollBar()->setValue(250);
    scrollArea()->verticalScrollBar()->setValue(60);
    const QPointF before = middle();
    for (const char* step : {"actualSizeAction", "zoomInAction", "zoomInAction", "zoomOutAction"}) {
        SCOPED_TRACE(step);
        action(step)->trigger();
        const QPointF after = middle();
        EXPECT_NEAR(after.x(), before.x(), 2);
        EXPECT_NEAR(after.y(), before.y(), 2);
    }
}

// The line below the image shows whenever the window shows more than the parallel pair at 1:1.
TEST_F(PreviewZoomTest, ImageInfoTellsTheSizeTheViewAndTheZoom)
{
    startWithPreview(u"ab#cd#"_s);
    auto* info = child<QLabel>(previewWindow(), "imageInfo");
    const auto said = [info] { return info->text().remove(QChar(0x2060)); };
    EXPECT_TRUE(info->isHidden());
    const QSize pair = image().size();

    action("zoomInAction")->trigger();
    EXPECT_FALSE(info->isHidden());
    EXPECT_EQ(said(), u"%1 × %2 ピクセル、平行法、200%"_s.arg(pair.width()).arg(pair.height()));
    action("actualSizeAction")->trigger();
    EXPECT_TRUE(info->isHidden());

    child<QAction>(previewWindow(), "greenMagentaAction")->trigger();
    EXPECT_EQ(said(),
              u"%1 × %2 ピクセル、アナグリフ (緑とマゼンタ)、100%"_s.arg(image().width()).arg(pair.height()));

    child<QAction>(previewWindow(), "frame2160SideBySideAction")->trigger();
    action("fitAction")->trigger();
    QApplication::processEvents();
    const double percent = imageView()->zoom() * 100;
    ASSERT_LT(percent, 10);
    EXPECT_EQ(said(), u"7680 × 2160 ピクセル、3D画面用フレーム 3840×2160 サイドバイサイド、%1%"_s.arg(
                          QString::number(percent, 'f', 1)));
    // The line takes room from the image, which still fits.
    EXPECT_LE(imageView()->height(), scrollArea()->maximumViewportSize().height());

    parallelAction()->trigger();
    action("actualSizeAction")->trigger();
    EXPECT_TRUE(info->isHidden());
}

// The zoom is the window's alone: the export and the clipboard get the view's own pixels.
TEST_F(PreviewZoomTest, ExportAndCopyAreUnchangedByTheZoom)
{
    startWithPreview();
    action("zoomInAction")->trigger();
    action("zoomInAction")->trigger();
    ASSERT_EQ(imageView()->zoom(), 3);
    const QString path = dir_.filePath(u"pair.png"_s);
    dialogs_.exportChoices = {ExportDialogState{path, 0}};
    exportAction()->trigger();
    ASSERT_TRUE(dialogs_.errors.empty());
    const QImage whole = viewImage(job()).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), whole);
    copyAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), whole);
}

// A short text in a 4K frame is enlarged, and its frame's middle is page: the window shows the
// left eye's picture from its top left corner, where the text begins, on opening and on choosing the
// frame, also the one already chosen.
TEST_F(PreviewZoomTest, AFrameViewOpensOnItsText)
{
    writeSettings("[Dovrik]\r\nViewMode=frame\r\nFrame=3840x2160\r\nPacking=sbs\r\n");
    startWithPreview(u"ab#cd#"_s);
    EXPECT_FALSE(showsOnlyThePage());

    scrollArea()->horizontalScrollBar()->setValue(1700);
    scrollArea()->verticalScrollBar()->setValue(1000);
    ASSERT_TRUE(showsOnlyThePage());
    action("frame2160SideBySideAction")->trigger();
    EXPECT_FALSE(showsOnlyThePage());

    action("zoomOutAction")->trigger();
    scrollArea()->verticalScrollBar()->setValue(scrollArea()->verticalScrollBar()->maximum());
    ASSERT_TRUE(showsOnlyThePage());
    action("frame2160TopAndBottomHalfAction")->trigger();
    EXPECT_FALSE(showsOnlyThePage());
}

} // namespace
