// The desktop program on a screen that Qt scales by DOVRIK_SCALE_FACTOR. The factor must be in place
// before the application exists, so this file is built into one test program per factor.
#include "DovrikWindowsTest.h"
#include "FontPicker.h"
#include "NumberField.h"
#include "OffscreenApplication.h"
#include "SettingsFile.h"
#include "WindowScale.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>

using namespace dovrik;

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
    // position on, and its own background beyond the image. Returns the part of the image shown.
    QRect ExpectScrollBoxShowsTheImage()
    {
        QApplication::processEvents();
        QScrollArea& box = *Preview().ScrollBox1;
        const QPixmap shot = box.viewport()->grab();
        EXPECT_EQ(shot.devicePixelRatio(), scale);
        QImage shown = shot.toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1);
        // At a fractional scale a scroll position can fall between device pixels; the image then
        // begins on the nearer one.
        const QPoint origin =
            (QPointF(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value()) * scale).toPoint();
        const QRect onImage = QRect(origin, shown.size()) & Image().rect();
        const QRect onShown = onImage.translated(-origin);
        if (onImage.isEmpty()) {
            ADD_FAILURE() << "the scroll box shows none of the image";
            return onImage;
        }
        EXPECT_TRUE(shown.copy(onShown) == Image().copy(onImage))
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
    Start();
    // An odd width and height: at a scale of 1.5 or 2 the image control, measured in whole
    // device-independent pixels, ends beyond them.
    Main().seMargin->SetValue(9);
    Main().seSpace->SetValue(21);
    Main().seLineSpace->SetValue(3);
    Main().cbShowRef->setChecked(true);
    Main().txt->setPlainText(QStringLiteral("立体#視#\nab#cd#"));
    Main().btnPreview->click();
    ASSERT_EQ(Image().size(), QSize(2 * 9 + 2 * 140 + 21, 2 * 9 + 2 * 16 + 3));

    const QRect shown = ExpectScrollBoxShowsTheImage();
    EXPECT_EQ(shown.width(), Image().width());
    EXPECT_EQ(shown.height(), Image().height());
}

TEST_F(ScreenScaleTest, ScrollingReachesTheLastImagePixel)
{
    Start();
    Main().seWordWrap->SetValue(1000);
    Main().seMargin->SetValue(9);
    Main().txt->setPlainText(QStringLiteral("ab#cd#\n").repeated(40));
    Main().btnPreview->click();
    Preview().resize(300, 200);
    QApplication::processEvents();
    QScrollArea& box = *Preview().ScrollBox1;
    for (QScrollBar* bar : {box.horizontalScrollBar(), box.verticalScrollBar()}) {
        ASSERT_TRUE(bar->isVisible());
        bar->setValue(bar->maximum());
    }

    const QRect shown = ExpectScrollBoxShowsTheImage();
    EXPECT_EQ(shown.right(), Image().width() - 1);
    EXPECT_EQ(shown.bottom(), Image().height() - 1);
}

TEST_F(ScreenScaleTest, PointSizesCountDevicePixels)
{
    WriteSettings("[Settings]\r\nFontSize=12\r\n");
    Start();
    // The offscreen screen has 96 dots per inch before Qt's scaling; 12 points are a sixth of an inch.
    const double pixelsPerInch = 96 * scale;
    EXPECT_EQ(ScreenPixelsPerInch(), pixelsPerInch);
    EXPECT_EQ(Main().CurrentRenderSettings().Font.Height, -pixelsPerInch / 6);
    Main().btnPreview->click();
    EXPECT_EQ(Image().height(), 2 * 8 + pixelsPerInch / 6);
    EXPECT_NE(SettingsText(Main(), ScreenPixelsPerInch()).find("FontSize=12\r\n"), std::string::npos);

    // The font swatch and the font dialog's sample show the font as tall as the preview does.
    EXPECT_EQ(Main().pnFont->font().pixelSize() * scale, pixelsPerInch / 6);
    const FontPicker dialog(Main().RenderFont(), ScreenPixelsPerInch());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("sample"))->font().pixelSize() * scale,
              pixelsPerInch / 6);
}

TEST_F(ScreenScaleTest, WindowsKeepTheirDesignedSizesWhichQtScales)
{
    Start();
    EXPECT_EQ(Main().size(), QSize(339, 378));
    EXPECT_EQ(Preview().size(), QSize(411, 447));
    EXPECT_EQ(Main().txt->font().pixelSize(), 16);
    EXPECT_EQ(WindowFont().pixelSize(), 12);
}

} // namespace
