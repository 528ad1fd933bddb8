#include "ThemeLibrary.h"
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

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>());

bool everyUsedEntryPointEmpty()
{
    return !OpenThemeData && !CloseThemeData && !IsThemeActive && !IsAppThemed && !GetThemeTextExtent &&
           !DrawThemeBackground && !DrawThemeText && !DrawThemeParentBackground;
}

class ThemeLoaderTest : public testing::Test {
protected:
    void SetUp() override { setDialogs(&dialogs_); }
    void TearDown() override
    {
        freeThemeLibrary();
        setDialogs(nullptr);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    ScriptedDialogs dialogs_;
};

TEST_F(ThemeLoaderTest, ResolvesTheGroupBoxFunctions)
{
    loadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    ASSERT_TRUE(themeLibraryLoaded());
    EXPECT_TRUE(OpenThemeData && CloseThemeData && IsThemeActive && IsAppThemed && GetThemeTextExtent &&
                DrawThemeBackground && DrawThemeText && DrawThemeParentBackground);
}

TEST_F(ThemeLoaderTest, OnlyTheClassicStyleTurnsVisualStylesOff)
{
    loadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    ASSERT_TRUE(themeLibraryLoaded());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    EXPECT_EQ(IsThemeActive(), 0);
    EXPECT_EQ(IsAppThemed(), 0);
    EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON"), nullptr);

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
    loadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    freeThemeLibrary();
    EXPECT_FALSE(themeLibraryLoaded());
    EXPECT_NE(OpenThemeData, nullptr);
    freeThemeLibrary();
    EXPECT_FALSE(themeLibraryLoaded());
}

TEST_F(ThemeLoaderTest, TheDefaultPlaceIsBesideTheExecutable)
{
    EXPECT_EQ(QFileInfo(themeLibraryPath()).absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(QFileInfo(themeLibraryPath()).fileName(),
              QFileInfo(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH)).fileName());
}

struct UnloadableCase {
    const char* name;
    // Given the scratch folder, the path to load from.
    QString (*path)(const QTemporaryDir& dir);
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
         QFile file(dir.filePath(QStringLiteral("lib.so")));
         file.open(QIODevice::WriteOnly);
         file.write("not a library\n");
         return file.fileName();
     }},
    // A relative path resolves against the current folder, which may hold anybody's file.
    {"relative_path",
     [](const QTemporaryDir&) {
         const QFileInfo library(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
         QDir::setCurrent(library.absolutePath());
         return QStringLiteral("./") + library.fileName();
     }},
};

TEST_P(UnloadableLibraryTest, IsNoErrorAndLeavesEveryEntryPointEmpty)
{
    const QTemporaryDir dir;
    const QString current = QDir::currentPath();
    loadThemeLibrary(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH));
    const QString path = GetParam().path(dir);
    testing::internal::CaptureStderr();
    loadThemeLibrary(path);
    QDir::setCurrent(current);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(themeLibraryLoaded());
    EXPECT_TRUE(everyUsedEntryPointEmpty());
    EXPECT_TRUE(dialogs_.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, UnloadableLibraryTest, testing::ValuesIn(unloadableCases), RowName);

} // namespace
