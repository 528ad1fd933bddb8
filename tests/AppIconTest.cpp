// The icon files installed for the desktop are the window icon's own drawing: each PNG at its size,
// and a scalable SVG of outlines that renders to the same picture.
#include "AppIcon.h"
#include "FileBytes.h"
#include "OffscreenApplication.h"
#include "TableRows.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace dovrik;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

const QString ThemeFolder = QStringLiteral(DOVRIK_ICON_THEME_DIR);
const QString AppId = QStringLiteral(DOVRIK_APP_ID);

QImage asArgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one channel between two images of one size, and the number of pixels
// that differ by more than tolerance.
struct Difference {
    int largest = 0;
    int pixelsBeyond = 0;
};

Difference compare(const QImage& a, const QImage& b, int tolerance)
{
    Difference difference;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channel = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            difference.largest = std::max(difference.largest, channel);
            difference.pixelsBeyond += channel > tolerance ? 1 : 0;
        }
    }
    return difference;
}

struct IconSizeRow {
    const char* name;
    int size;
};

const IconSizeRow iconSizes[] = {
    {"Size16", 16}, {"Size22", 22}, {"Size24", 24},   {"Size32", 32},
    {"Size48", 48}, {"Size64", 64}, {"Size128", 128}, {"Size256", 256},
};

class AppIconPngTest : public testing::TestWithParam<IconSizeRow> {};

TEST_P(AppIconPngTest, IsTheWindowIconAtItsSize)
{
    const int size = GetParam().size;
    const QString path =
        ThemeFolder + QStringLiteral("/%1x%1/apps/").arg(size) + AppId + QStringLiteral(".png");
    const QImage file(path, "png");
    ASSERT_FALSE(file.isNull()) << path.toStdString();
    ASSERT_EQ(file.size(), QSize(size, size));
    const Difference difference = compare(asArgb(file), asArgb(appIconImage(size)), 0);
    EXPECT_EQ(difference.pixelsBeyond, 0) << "largest channel difference " << difference.largest;
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIconPngTest, testing::ValuesIn(iconSizes), RowName);

class AppIconSvgTest : public testing::Test {
protected:
    const QString path_ = ThemeFolder + QStringLiteral("/scalable/apps/") + AppId + QStringLiteral(".svg");
};

TEST_F(AppIconSvgTest, HoldsOutlinesNotText)
{
    const std::string svg = readBytes(path_.toStdString());
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_EQ(svg.find("<text"), std::string::npos);
}

TEST_F(AppIconSvgTest, RendersAsTheWindowIcon)
{
    QSvgRenderer renderer(path_);
    ASSERT_TRUE(renderer.isValid());
    const int size = 256;
    ASSERT_EQ(renderer.viewBox(), QRect(0, 0, size, size));
    QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    renderer.render(&painter);
    painter.end();
    // Outlines written with a few decimals land within a shade of the painted ones, on edges only.
    const Difference difference = compare(asArgb(rendered), asArgb(appIconImage(size)), 8);
    EXPECT_LE(difference.pixelsBeyond, 0) << "largest channel difference " << difference.largest;
}

} // namespace
