// The view table and the format table are what every entry point walks: each row can be chosen on
// the command line, in the preview's menu or the export dialog, and keeps its name in the settings
// file.
#include "DovrikWindowsTest.h"
#include "ExportTarget.h"
#include "FormatTable.h"
#include "OffscreenApplication.h"
#include "QStringPrinter.h"
#include "RenderCommand.h"
#include "SettingsFile.h"
#include "ViewTable.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>());

class ViewTableTest : public DovrikWindowsTest {};

TEST_F(ViewTableTest, EveryViewIsReachedFromTheCommandLineTheMenuAndTheSettingsFile)
{
    start();
    for (const ViewRow& row : viewTable()) {
        const std::string name(nameOf(ViewModeNames, row.mode));
        SCOPED_TRACE(name);

        EXPECT_EQ(parseRenderCommand({"--text", "ab#cd#", "--view", name, "--output", "picture.bmp"})
                      .settings.viewMode,
                  row.mode);

        RenderSettings saved;
        saved.viewMode = row.mode;
        const std::string path = settingsPath().toStdString();
        saveSettings(saved, path, 96);
        RenderSettings loaded;
        EXPECT_TRUE(loadSettings(loaded, path, 96).empty());
        EXPECT_EQ(loaded.viewMode, row.mode);

        // A view with choices of its own is chosen by any of them; start from another view, so that
        // the choice is seen to change the mode.
        model().setViewMode(row.mode == ViewMode::Parallel ? ViewMode::Cross : ViewMode::Parallel);
        QAction* action =
            row.menu == ViewMenuPlace::OwnSubmenu
                ? DovrikWindowsTest::child<QMenu>(previewWindow(), row.objectName)->actions().value(0)
                : DovrikWindowsTest::child<QAction>(previewWindow(), row.objectName);
        ASSERT_NE(action, nullptr);
        action->trigger();
        EXPECT_EQ(settings().viewMode, row.mode);
    }
}

TEST(FormatTableTest, EveryFormatIsReachedFromTheCommandLineAndTheExportDialog)
{
    std::set<int> positions;
    for (const FormatRow& row : formatTable()) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        EXPECT_EQ(parseRenderCommand({"--text", "x", "--format", name, "--output", "picture"}).format,
                  row.format);
        positions.insert(row.dialogPosition);
        const QString bare = exportTarget(u"picture"_s, row.dialogPosition).path;
        EXPECT_EQ(exportTarget(u"picture"_s, row.dialogPosition).format, row.format);
        for (const std::string_view extension : row.extensions) {
            if (extension.empty())
                continue;
            const std::string file = "picture." + std::string(extension);
            EXPECT_EQ(parseRenderCommand({"--text", "x", "--output", file}).format, row.format) << file;
            // The name's extension decides whichever type the dialog shows.
            EXPECT_EQ(exportTarget(QString::fromStdString(file), 0).format, row.format) << file;
        }
        EXPECT_EQ(bare,
                  u"picture."_s + QString::fromLatin1(row.extensions[0].data(),
                                                      static_cast<qsizetype>(row.extensions[0].size())));
    }
    // Every format has a place of its own in the dialog, which shows them all.
    EXPECT_EQ(positions.size(), formatTable().size());
    EXPECT_EQ(*positions.rbegin() + 1, static_cast<int>(formatTable().size()));
    EXPECT_EQ(exportFilterNames().size(), static_cast<qsizetype>(formatTable().size()));
}

} // namespace
