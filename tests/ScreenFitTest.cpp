// Windows on a screen too small for their designed places: a 1366 × 768 screen that Qt scales by
// DOVRIK_SCALE_FACTOR, which must be in place before the application exists (one program per factor).
#include "ScreenFit.h"
#include "DovrikWindowsTest.h"
#include "StartUp.h"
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

struct BesideCase {
    const char* name;
    QRect frame;
    QRect occupied;
    QRect expected;
};

// A 1600 × 1000 screen at scale 2 is 800 × 500: the main window, at its designed place and shortened
// to the screen, leaves 267 columns right of it, where the preview goes, shrunk to them.
const QRect scaledScreen(0, 0, 800, 500);
const QRect mainFrame(192, 20, 341, 480);

const BesideCase besideCases[] = {
    {"ClearOfTheOtherStays", QRect(560, 40, 200, 200), mainFrame, QRect(560, 40, 200, 200)},
    {"OverTheOtherGoesRightOfItShrunk", QRect(542, 110, 413, 472), mainFrame, QRect(533, 28, 267, 472)},
    // A main window at the right leaves the room left of it.
    {"OrLeftOfIt", QRect(300, 110, 413, 472), QRect(400, 0, 400, 500), QRect(0, 28, 400, 472)},
    // No part beside it holds the minimum: the preview goes over it, as before.
    {"NoRoomGoesOverIt", QRect(542, 110, 413, 472), QRect(60, 0, 700, 500), QRect(387, 28, 413, 472)},
    {"NothingToLeaveClear", QRect(542, 110, 413, 472), QRect(), QRect(387, 28, 413, 472)},
};

class FitFrameBesideTest : public testing::TestWithParam<BesideCase> {};

TEST_P(FitFrameBesideTest, LeavesTheOtherWindowClearWhereThereIsRoom)
{
    EXPECT_EQ(fitFrameBeside(GetParam().frame, scaledScreen, GetParam().occupied, QSize(150, 150)),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitFrameBesideTest, testing::ValuesIn(besideCases), RowName);

class SmallScreenTest : public DovrikWindowsTest {};

TEST_F(SmallScreenTest, WindowsOpenWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_NEAR(screen.width() * scale, 1366, scale);
    ASSERT_NEAR(screen.height() * scale, 768, scale);
    start();
    placeMainWindow(mainWindow());
    mainWindow().show();
    previewButton()->click();
    QApplication::processEvents();

    const QRect preview = previewWindow().frameGeometry();
    EXPECT_TRUE(screen.contains(preview))
        << preview.x() << "," << preview.y() << " " << preview.width() << "×" << preview.height();
    // The main window, taller than the screen at a large scale, is shortened by its text box: it and
    // its buttons are on the screen, and the box keeps a few lines.
    const QRect main = mainWindow().frameGeometry();
    EXPECT_TRUE(screen.contains(main)) << main.x() << "," << main.y() << " " << main.width() << "×" << main.height();
    EXPECT_TRUE(screen.contains(QRect(saveButton()->mapToGlobal(QPoint()), saveButton()->size())));
    EXPECT_GE(textEdit()->height(), 3 * textEdit()->fontMetrics().lineSpacing());
    // The preview leaves the main window clear where the screen has room beside it.
    if (screen.right() - main.right() >= previewWindow().minimumSizeHint().width() + 20) {
        EXPECT_FALSE(preview.intersects(main));
    }
    if (scale == 1) {
        EXPECT_EQ(mainWindow().pos(), QPoint(192, 114));
        EXPECT_EQ(previewWindow().pos(), QPoint(542, 110));
        EXPECT_EQ(previewWindow().size(), QSize(411, 447));
    }
}

} // namespace
