#include "WholeView.h"

#include "AreaPainter.h"
#include "AutostereogramGeometry.h"
#include "ErrorText.h"
#include "OffscreenApplication.h"
#include "PreviewPicture.h"
#include "SceneDepths.h"
#include "StereogramPattern.h"
#include "TableRows.h"
#include "ViewBands.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

constexpr std::int32_t Period = 150;
constexpr std::int32_t Shift = 4;

// Large block characters on one line that does not wrap, in the levels syntax.
RenderJob jobFor(const std::u32string& text, ViewMode mode, std::uint32_t seed = 1)
{
    RenderJob job;
    job.text = shareText(text);
    RenderSettings& settings = job.settings;
    settings.font.name = "DejaVu Sans";
    settings.font.height = -48;
    settings.font.color = Color::Black;
    settings.pageColor = Color::White;
    settings.panelWidth = 420;
    settings.shift = Shift;
    settings.depth = DepthSyntax::Levels;
    settings.viewMode = mode;
    settings.autostereogram.period = Period;
    settings.autostereogram.seed = seed;
    return job;
}

AutostereogramGeometry geometryOf(const RenderJob& job)
{
    QtDrawingSurface surface({1, 1});
    return autostereogramGeometry(WholePair(job, surface).geometry(), job.settings);
}

// The scene's depths of one row of the job's picture, by picture column (0 off the scene).
std::vector<float> depthRow(const RenderJob& job, int pictureRow)
{
    QtDrawingSurface surface({1, 1});
    WholePair pair(job, surface);
    const AutostereogramGeometry geometry = autostereogramGeometry(pair.geometry(), job.settings);
    std::vector<std::int8_t> levels;
    for (std::int8_t level = -9; level <= 9; ++level)
        if (level != 0)
            levels.push_back(level);
    const auto width = static_cast<int>(pair.geometry().singlePanel.width);
    const std::vector<float> scene =
        sceneDepths(pair, levels, width, pictureRow - static_cast<int>(geometry.sceneTop), 1);
    std::vector<float> row(static_cast<std::size_t>(geometry.picture.width), 0.0F);
    std::copy(scene.begin(), scene.end(), row.begin() + geometry.sceneLeft);
    return row;
}

// The separation that links the points of a row, found from the picture alone: for each column a,
// the one distance s within reach at which the next Window pixels repeat, recorded at the first of the
// points they show, a + s / 2. -1 where no single distance repeats them.
constexpr int Window = 10;

std::vector<int> separationsRead(const QImage& picture, int row, int shortest, int longest)
{
    std::vector<int> found(static_cast<std::size_t>(picture.width()), -1);
    const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
    for (int a = 0; a + shortest + Window <= picture.width(); ++a) {
        int match = -1;
        int matches = 0;
        for (int s = shortest; s <= longest && a + s + Window <= picture.width(); ++s)
            if (std::equal(pixels + a, pixels + a + Window, pixels + a + s)) {
                match = s;
                ++matches;
            }
        if (matches == 1)
            found[static_cast<std::size_t>(a) + static_cast<std::size_t>(match / 2)] = match;
    }
    return found;
}

struct DepthCase {
    const char* name;
    ViewMode mode;
    int level;
};

class DepthReadBackTest : public testing::TestWithParam<DepthCase> {};

// A block raised (or sunk) to a known level reads back, from the dots alone, at the pair's own
// disparity for that level inside it and at the period on the page, also one period beyond the block
// where a weaker linking leaves echoes of it.
TEST_P(DepthReadBackTest, SeparationsAreThePairsDisparities)
{
    const DepthCase& row = GetParam();
    const bool crossed = row.mode == ViewMode::AutostereogramCross;
    const RenderJob job =
        jobFor(U"#" + std::u32string(row.level < 0 ? U"-" : U"") +
                   static_cast<char32_t>(U'0' + static_cast<char32_t>(std::abs(row.level))) + U"████#0 ",
               row.mode);
    const QImage picture = viewImage(job);
    const AutostereogramGeometry geometry = geometryOf(job);
    ASSERT_EQ(picture.size(),
              QSize(static_cast<int>(geometry.picture.width), static_cast<int>(geometry.picture.height)));

    const int pictureRow = static_cast<int>(geometry.sceneTop) + job.settings.margin + 30;
    const std::vector<float> depths = depthRow(job, pictureRow);
    const int inside = static_cast<int>(autostereogramSeparation(row.level, job.settings, crossed));
    const std::vector<int> read = separationsRead(picture, pictureRow, Period - 80, Period + 80);

    // The edges of the block, and the points next to them that one eye cannot see.
    const auto first =
        std::find_if(depths.begin(), depths.end(), [](float d) { return d != 0; }) - depths.begin();
    const auto last =
        depths.rend() - std::find_if(depths.rbegin(), depths.rend(), [](float d) { return d != 0; });
    ASSERT_LT(first, last);
    const int clear = 2 * Shift * std::abs(row.level) + 4;
    int checked = 0;
    int matched = 0;
    int beyond = 0;
    for (int m = 0; m < picture.width(); ++m) {
        // The window read at m shows the points from m to m + Window.
        const bool inBlock = m >= first + clear && m + Window < last - clear;
        const bool onPage = m + Window < first - clear || m >= last + clear;
        if (!inBlock && !onPage)
            continue;
        // The points whose partners lie off the picture are not linked.
        const int expected = inBlock ? inside : Period;
        if (m - expected / 2 < 0 || m + (expected + 1) / 2 + 10 >= picture.width())
            continue;
        ++checked;
        if (read[static_cast<std::size_t>(m)] < 0)
            continue;
        ++matched;
        EXPECT_NEAR(read[static_cast<std::size_t>(m)], expected, 1) << "at column " << m;
        if (onPage && m >= last + Period - 10 && m < last + Period + 10)
            ++beyond;
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(matched, checked * 9 / 10) << "most points read back";
    if (last + Period + 10 + Period / 2 < picture.width()) {
        EXPECT_GT(beyond, 0);
    }
}

const DepthCase depthCases[] = {
    {"ParallelRaised", ViewMode::Autostereogram, 2},
    {"ParallelSunk", ViewMode::Autostereogram, -3},
    {"CrossRaised", ViewMode::AutostereogramCross, 2},
    {"CrossHigh", ViewMode::AutostereogramCross, 5},
};

INSTANTIATE_TEST_SUITE_P(Rows, DepthReadBackTest, testing::ValuesIn(depthCases), RowName);

// Another seed draws other dots over the same depths.
TEST(AutostereogramViewTest, SeedChangesTheDotsNotTheDepth)
{
    const RenderJob one = jobFor(U"#2████#0", ViewMode::Autostereogram, 1);
    const RenderJob two = jobFor(U"#2████#0", ViewMode::Autostereogram, 2);
    const QImage first = viewImage(one);
    const QImage second = viewImage(two);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    EXPECT_EQ(first, viewImage(one));
    const int row = first.height() - one.settings.margin - 30;
    const std::vector<int> a = separationsRead(first, row, Period - 80, Period + 80);
    const std::vector<int> b = separationsRead(second, row, Period - 80, Period + 80);
    int same = 0;
    int both = 0;
    for (std::size_t x = 0; x < a.size(); ++x)
        if (a[x] >= 0 && b[x] >= 0) {
            ++both;
            same += a[x] == b[x] ? 1 : 0;
        }
    EXPECT_GT(both, 100);
    EXPECT_EQ(same, both);
}

// The antialiased rim of a round glyph lies at fractions of its level, rising without a step back
// from the page to the glyph's level and falling again: the depth a subpixel link then shows.
TEST(AutostereogramViewTest, AntialiasedEdgesRiseMonotonically)
{
    const RenderJob job = jobFor(U"#3●#0", ViewMode::Autostereogram);
    const AutostereogramGeometry geometry = geometryOf(job);
    const std::vector<float> depths =
        depthRow(job, static_cast<int>(geometry.sceneTop) + job.settings.margin + 30);
    const auto peak = std::max_element(depths.begin(), depths.end());
    ASSERT_FLOAT_EQ(*peak, 3.0F);
    int fractions = 0;
    for (auto d = depths.begin(); d + 1 < depths.end(); ++d) {
        if (d < peak) {
            EXPECT_LE(*d, *(d + 1));
        } else if (*(d + 1) < 3.0F) {
            EXPECT_GE(*d, *(d + 1));
        }
        fractions += *d > 0 && *d < 3 ? 1 : 0;
    }
    EXPECT_GE(fractions, 2);
}

// Where two levels' ink meets, the nearer hides the farther, as it does in the pair.
TEST(AutostereogramViewTest, NearerInkHidesFartherInk)
{
    const RenderJob job = jobFor(U"#-2██#4██#0", ViewMode::Autostereogram);
    const AutostereogramGeometry geometry = geometryOf(job);
    const std::vector<float> depths =
        depthRow(job, static_cast<int>(geometry.sceneTop) + job.settings.margin + 30);
    EXPECT_EQ(*std::min_element(depths.begin(), depths.end()), -2.0F);
    EXPECT_EQ(*std::max_element(depths.begin(), depths.end()), 4.0F);
}

// Two dots one period apart, centred above the picture, in the font's colour.
TEST(AutostereogramViewTest, GuideDotsArePeriodApart)
{
    RenderJob job = jobFor(U"#1██#0", ViewMode::Autostereogram);
    job.settings.font.color = Color::rgb(200, 0, 0);
    const QImage picture = viewImage(job);
    const AutostereogramGeometry geometry = geometryOf(job);
    std::vector<int> dotColumns;
    for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, static_cast<int>(geometry.guideRow)) == qRgb(200, 0, 0))
            dotColumns.push_back(x);
    ASSERT_FALSE(dotColumns.empty());
    const int leftCentre = (dotColumns.front() + dotColumns[dotColumns.size() / 2 - 1]) / 2;
    const int rightCentre = (dotColumns[dotColumns.size() / 2] + dotColumns.back()) / 2;
    EXPECT_EQ(rightCentre - leftCentre, Period);
    EXPECT_NEAR((leftCentre + rightCentre) / 2.0, picture.width() / 2.0, 1.0);

    job.settings.autostereogram.guides = false;
    EXPECT_EQ(viewImage(job).height(), picture.height() - geometry.sceneTop);
}

// A text all on the page shows nothing: every row is the page period's repetition, and the preview
// knows that it leaves nothing to see.
TEST(AutostereogramViewTest, FlatTextIsThePageAlone)
{
    const RenderJob job = jobFor(U"████ ████", ViewMode::Autostereogram);
    const QImage picture = viewImage(job);
    const int top = picture.height() - job.settings.margin - 30;
    for (const int y : {top, top + 5}) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x + Period < picture.width(); ++x)
            ASSERT_EQ(row[x], row[x + Period]) << "at " << x << ", " << y;
    }
    PreviewPicture view;
    view.layOut(job);
    EXPECT_FALSE(view.leavesThePage());
    view.layOut(jobFor(U"#1█#0", ViewMode::Autostereogram));
    EXPECT_TRUE(view.leavesThePage());
}

// A picture file as the pattern: the page shows it scaled to one period's width and repeated, the
// same in every band; a file that cannot be read, or that is no picture, is refused when the view is
// laid out, with the file's name and the reason.
TEST(AutostereogramViewTest, PatternFileIsRepeatedOrRefused)
{
    const QTemporaryDir dir;
    QImage tile(75, 20, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixel(x, y, qRgb(x * 3, y * 12, 90));
    const QString tilePath = dir.filePath(u"tile.png"_s);
    ASSERT_TRUE(tile.save(tilePath));

    RenderJob job = jobFor(U"#1██#0", ViewMode::Autostereogram);
    job.settings.autostereogram.pattern = tilePath.toStdString();
    // Rows of the page alone below the text, whose glyphs reach into the usual margin.
    job.settings.margin = 40;
    const QImage picture = viewImage(job);
    const int y = picture.height() - 3;
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const QImage scaled = tile.scaled(Period, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int middle = picture.width() / 2;
    for (int x = 0; x + Period < picture.width(); ++x)
        ASSERT_EQ(row[x], row[x + Period]) << "at " << x;
    EXPECT_NEAR(qGreen(row[middle]), qGreen(scaled.pixel(0, y % 40)), 2)
        << "the pattern starts in the middle";
    const QImage banded = paintViewInBands(job, Banding{3, 7});
    EXPECT_TRUE(banded == picture);

    struct Refused {
        QString path;
        int errorNumber;
    };
    const QString notPicture = dir.filePath(u"notes.txt"_s);
    {
        QFile file(notPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture\n");
    }
    for (const Refused& refused : {Refused{dir.filePath(u"missing.png"_s), ENOENT}, Refused{notPicture, 0},
                                   Refused{dir.path(), EISDIR}}) {
        job.settings.autostereogram.pattern = refused.path.toStdString();
        AreaPainter painter;
        try {
            painter.layOut(job);
            ADD_FAILURE() << "took " << refused.path.toStdString();
        } catch (const PatternFileError& error) {
            EXPECT_EQ(error.path(), refused.path.toStdString());
            EXPECT_EQ(error.errorNumber(), refused.errorNumber);
            EXPECT_NE(currentErrorText().find(refused.path.toStdString()), std::string::npos);
        }
    }
}

} // namespace
