#include "ThemeLibrary.h"
#include "Dialogs.h"
#include "OffscreenApplication.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "TableRows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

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

// "LIB" stands for the library's file name in the paths of a lookup case, "@" for the scratch
// folder's real path.
struct LookupCase {
    const char* name;
    const char* installedLibraryDir;
    std::vector<const char*> libraries; // copies of the built library
    std::vector<const char*> folders;   // folders standing where a library might be
    const char* link;                   // a symbolic link to prefix/bin/dovrik, or nullptr
    const char* executable;             // the path the program is started by
    const char* found;                  // nullptr: no library
};

class ThemeLibraryLookupTest : public ThemeLoaderTest, public testing::WithParamInterface<LookupCase> {};

const LookupCase lookupCases[] = {
    {"installed_multiarch",
     "lib/x86_64-linux-gnu/dovrik",
     {"prefix/lib/x86_64-linux-gnu/dovrik/LIB"},
     {},
     nullptr,
     "prefix/bin/dovrik",
     "prefix/lib/x86_64-linux-gnu/dovrik/LIB"},
    {"installed_plain_lib",
     "lib/dovrik",
     {"prefix/lib/dovrik/LIB"},
     {},
     nullptr,
     "prefix/bin/dovrik",
     "prefix/lib/dovrik/LIB"},
    {"installed_absolute",
     "@/opt/dovrik",
     {"opt/dovrik/LIB"},
     {},
     nullptr,
     "prefix/bin/dovrik",
     "opt/dovrik/LIB"},
    {"beside_wins_over_installed",
     "lib/dovrik",
     {"prefix/lib/dovrik/LIB", "prefix/bin/LIB"},
     {},
     nullptr,
     "prefix/bin/dovrik",
     "prefix/bin/LIB"},
    // Started through a link in another folder, the program looks from its real file, never beside
    // the link, where anybody may have put a file of that name.
    {"linked_executable",
     "lib/dovrik",
     {"prefix/lib/dovrik/LIB", "links/LIB"},
     {},
     "links/dovrik",
     "links/dovrik",
     "prefix/lib/dovrik/LIB"},
    {"folder_beside_then_installed",
     "lib/dovrik",
     {"prefix/lib/dovrik/LIB"},
     {"prefix/bin/LIB"},
     nullptr,
     "prefix/bin/dovrik",
     "prefix/lib/dovrik/LIB"},
    {"neither", "lib/dovrik", {}, {"prefix/lib/dovrik/LIB"}, nullptr, "prefix/bin/dovrik", nullptr},
};

TEST_P(ThemeLibraryLookupTest, FindsTheFirstLibraryThatIsAFile)
{
    const LookupCase& c = GetParam();
    const QTemporaryDir dir;
    const QDir root(QFileInfo(dir.path()).canonicalFilePath());
    const QString libraryName = QFileInfo(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH)).fileName();
    const auto place = [&](const char* path) {
        return root.filePath(QString::fromUtf8(path).replace(QStringLiteral("LIB"), libraryName));
    };
    ASSERT_TRUE(root.mkpath(QStringLiteral("prefix/bin")));
    QFile executable(root.filePath(QStringLiteral("prefix/bin/dovrik")));
    ASSERT_TRUE(executable.open(QIODevice::WriteOnly));
    executable.close();
    for (const char* library : c.libraries) {
        ASSERT_TRUE(root.mkpath(QFileInfo(place(library)).path()));
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOVRIK_THEME_LIBRARY_PATH), place(library))) << library;
    }
    for (const char* folder : c.folders)
        ASSERT_TRUE(root.mkpath(place(folder)));
    if (c.link) {
        ASSERT_TRUE(root.mkpath(QFileInfo(place(c.link)).path()));
        ASSERT_TRUE(QFile::link(executable.fileName(), place(c.link)));
    }

    const QString installedLibraryDir = QString::fromUtf8(c.installedLibraryDir).replace(u'@', root.path());
    const QString found = themeLibraryPath(place(c.executable), installedLibraryDir);
    EXPECT_EQ(found, c.found ? place(c.found) : QString());
    loadThemeLibrary(found);
    EXPECT_EQ(themeLibraryLoaded(), c.found != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ThemeLibraryLookupTest, testing::ValuesIn(lookupCases), RowName);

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
