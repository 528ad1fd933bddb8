/*
 * Loads the theme library at run time and checks the global function pointers it fills: that they
 * are set, what they answer under two Qt styles, and what becomes of them after a free or a failed
 * load. The pointers, the dialogs and the style are shared by the whole process, so the fixture
 * resets them after each test. The table of bad paths loads the good library first, so a failed
 * load has something to clear.
 */
#include "UxThemeRT.h"
#include "Dialogs.h"
#include "OffscreenApplication.h"
#include "ScriptedDialogs.h"
#include "TableRows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dovrik;

namespace {

// The constant is there to have the call run during static initialisation, before any test;
// googletest takes ownership of the environment.
const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>());

// Looks at the pointers without calling them, so it also works with no library loaded.
bool EveryUsedEntryPointEmpty()
{
    return !OpenThemeData && !CloseThemeData && !IsThemeActive && !IsAppThemed && !GetThemeTextExtent &&
           !DrawThemeBackground && !DrawThemeText && !DrawThemeParentBackground;
}

class ThemeLoaderTest : public testing::Test {
protected:
    void SetUp() override { SetDialogs(&dialogs_); }
    void TearDown() override
    {
        FreeThemeLibrary();
        // Unset before dialogs_ is destroyed, so no pointer to a dead member is left behind.
        SetDialogs(nullptr);
        // The style belongs to the application, so the Windows style set by one test would
        // otherwise last into the next.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    ScriptedDialogs dialogs_;
};

TEST_F(ThemeLoaderTest, ResolvesTheGroupBoxFunctions)
{
    LoadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    ASSERT_TRUE(ThemeLibraryLoaded());
    EXPECT_TRUE(OpenThemeData && CloseThemeData && IsThemeActive && IsAppThemed && GetThemeTextExtent &&
                DrawThemeBackground && DrawThemeText && DrawThemeParentBackground);
}

TEST_F(ThemeLoaderTest, OnlyTheClassicStyleTurnsVisualStylesOff)
{
    LoadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    // Fatal, because the calls below go through pointers that a failed load leaves null.
    ASSERT_TRUE(ThemeLibraryLoaded());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    EXPECT_EQ(IsThemeActive(), 0);
    EXPECT_EQ(IsAppThemed(), 0);
    EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON"), nullptr);

    // No reload here: the same pointers must answer by the style in force at the time of the call.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_NE(IsThemeActive(), 0);
    EXPECT_NE(IsAppThemed(), 0);
    const uxtheme::HTHEME theme = OpenThemeData(nullptr, u"BUTTON");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(CloseThemeData(theme), uxtheme::S_OK);
    EXPECT_EQ(OpenThemeData(nullptr, u"EDIT"), nullptr);
}

TEST_F(ThemeLoaderTest, FreeingUnloadsButKeepsTheEntryPoints)
{
    LoadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    FreeThemeLibrary();
    EXPECT_FALSE(ThemeLibraryLoaded());
    // Only compared, not called, since the library behind the pointer has been freed.
    EXPECT_NE(OpenThemeData, nullptr);
    // Freeing with nothing loaded must do no harm; TearDown frees once more after this.
    FreeThemeLibrary();
    EXPECT_FALSE(ThemeLibraryLoaded());
}

TEST_F(ThemeLoaderTest, TheDefaultPlaceIsBesideTheExecutable)
{
    EXPECT_EQ(QFileInfo(ThemeLibraryPath()).absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(QFileInfo(ThemeLibraryPath()).fileName(),
              QFileInfo(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH)).fileName());
}

// Path is a function because the scratch folder exists only while a test runs.
struct UnloadableCase {
    const char* Name;
    // Given the scratch folder, the path to load from.
    QString (*Path)(const QTemporaryDir& dir);
};

class UnloadableLibraryTest : public ThemeLoaderTest, public testing::WithParamInterface<UnloadableCase> {};

const UnloadableCase unloadableCases[] = {
    {"missing_file",
     [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("libdovrik_uxtheme.so")); }},
    {"missing_folder",
     [](const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("no/such/libdovrik_uxtheme.so")); }},
    {"folder_in_its_place",
     [](const QTemporaryDir& dir) {
         QDir(dir.path()).mkdir(QStringLiteral("lib.so"));
         return dir.filePath(QStringLiteral("lib.so"));
     }},
    {"not_a_library",
     [](const QTemporaryDir& dir) {
         // The file is closed, and so flushed, when it goes out of scope, before the path is
         // loaded.
         QFile file(dir.filePath(QStringLiteral("lib.so")));
         file.open(QIODevice::WriteOnly);
         file.write("not a library\n");
         return file.fileName();
     }},
    // A relative path resolves against the current folder, which may hold anybody's file.
    {"relative_path",
     [](const QTemporaryDir&) {
         const QFileInfo library(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
         // The good library does lie in this folder, so a loader that accepted relative paths
         // would succeed here. The test puts the old folder back.
         QDir::setCurrent(library.absolutePath());
         return QStringLiteral("./") + library.fileName();
     }},
};

TEST_P(UnloadableLibraryTest, IsNoErrorAndLeavesEveryEntryPointEmpty)
{
    const QTemporaryDir dir;
    const QString current = QDir::currentPath();
    // Fills the pointers first; otherwise the final check would pass even if a failed load cleared
    // nothing.
    LoadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    const QString path = GetParam().Path(dir);
    testing::internal::CaptureStderr();
    LoadThemeLibrary(path);
    QDir::setCurrent(current);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(ThemeLibraryLoaded());
    EXPECT_TRUE(EveryUsedEntryPointEmpty());
    EXPECT_TRUE(dialogs_.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, UnloadableLibraryTest, testing::ValuesIn(unloadableCases), RowName);

} // namespace
