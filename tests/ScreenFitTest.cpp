// Windows on a screen too small for their designed places: a 1366 × 768 screen that Qt scales by
// DOVRIK_SCALE_FACTOR, which must be in place before the application exists (one program per factor).
#include "ScreenFit.h"
#include "DovrikWindowsTest.h"
#include "OffscreenApplication.h"
#include "TableRows.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

constexpr double scale = DOVRIK_SCALE_FACTOR;

// The lambda runs during static initialization and sets the variable before it constructs the
// environment, so the factor is in place whichever step of the environment makes the application.
const auto* const application = [] {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    return testing::AddGlobalTestEnvironment(
        new OffscreenApplication<QApplication>({}, "offscreen:configfile=" DOVRIK_SMALL_SCREEN_CONFIG));
}();

struct FitCase {
    const char* name;
    QRect frame;
    bool shrinkable;
    QRect expected;
};

// Covers 0 to 799 across and 30 to 599 down; both the position and the size of a frame are
// measured against it.
const QRect available(0, 30, 800, 570); // a panel above

// A frame moves by just what sticks out: 600 + 300 passes the right end at 800 by 100, so it goes
// to 500. One that is too large and fixed keeps its size and starts at the area's top left corner.
const FitCase fitCases[] = {
    {"FitsAndStays", QRect(100, 100, 300, 200), true, QRect(100, 100, 300, 200)},
    {"PastTheRightMovesLeft", QRect(600, 100, 300, 200), false, QRect(500, 100, 300, 200)},
    {"PastTheBottomMovesUp", QRect(100, 500, 300, 200), false, QRect(100, 400, 300, 200)},
    {"AboveThePanelMovesDown", QRect(100, 0, 300, 200), false, QRect(100, 30, 300, 200)},
    {"TooLargeShrinksToTheArea", QRect(400, 100, 1000, 700), true, QRect(0, 30, 800, 570)},
    {"TooLargeFixedKeepsItsTitleBarInReach", QRect(400, 100, 1000, 700), false, QRect(0, 30, 1000, 700)},
};

class FitFrameTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitFrameTest, MovesAndShrinksOnlyAsFarAsNeeded)
{
    EXPECT_EQ(fitFrame(GetParam().frame, available, GetParam().shrinkable), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitFrameTest, testing::ValuesIn(fitCases), RowName);

TEST(FitFrame, NeverShrinksBelowTheMinimum)
{
    // The minimum width of 900 wins over the 800 available, so the frame sticks out on the right;
    // the height may still shrink to 570.
    EXPECT_EQ(fitFrame(QRect(0, 0, 1000, 700), available, true, QSize(900, 100)), QRect(0, 30, 900, 570));
}

class SmallScreenTest : public DovrikWindowsTest {};

TEST_F(SmallScreenTest, WindowsOpenWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Qt reports whole device-independent pixels, so scaling back can miss 1366 by a part of one
    // such pixel, which is scale device pixels wide.
    ASSERT_NEAR(screen.width() * scale, 1366, scale);
    ASSERT_NEAR(screen.height() * scale, 768, scale);
    start();
    keepOnScreen(mainWindow());
    mainWindow().show();
    previewButton()->click();
    // Lets pending show and resize events take effect before the frames are measured.
    QApplication::processEvents();

    const QRect preview = previewWindow().frameGeometry();
    EXPECT_TRUE(screen.contains(preview))
        << preview.x() << "," << preview.y() << " " << preview.width() << "×" << preview.height();
    // The main window has a fixed size: where it is taller than the screen, its title bar stays on it.
    const QRect main = mainWindow().frameGeometry();
    EXPECT_GE(main.left(), screen.left());
    EXPECT_LE(main.right(), screen.right());
    EXPECT_GE(main.top(), screen.top());
    EXPECT_TRUE(main.bottom() <= screen.bottom() || main.top() == screen.top());
    // Unscaled, the preview ends at 542 + 411 = 953 and 110 + 447 = 557, well inside 1366 × 768,
    // so exact places and the full size can be expected.
    if (scale == 1) {
        EXPECT_EQ(mainWindow().pos(), QPoint(192, 114));
        EXPECT_EQ(previewWindow().pos(), QPoint(542, 110));
        EXPECT_EQ(previewWindow().size(), QSize(411, 447));
    }
}

} // namespace
