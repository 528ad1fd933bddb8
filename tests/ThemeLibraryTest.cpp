/*
 * Checks ThemeLibrary against the built library: which functions it resolves and how they answer
 * under a style, where themeLibraryPath finds a library for a given program path, and that an
 * unusable path gives an unloaded object without a message. A recording filter puts the raw entry
 * points into resolved_, so that a test can call them beside the wrapper's own methods. Those
 * pointers hold while the test's ThemeLibrary lives. Style and current folder belong to the whole
 * process, so they are put back after a change.
 */
#include "ThemeLibrary.h"
#include "OffscreenApplication.h"
#include "QStringPrinter.h"
#include "TableRows.h"
#include "UxTheme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>());

const QString libraryPath = QStringLiteral(DOVRIK_THEME_LIBRARY_PATH);

class ThemeLoaderTest : public testing::Test {
protected:
    // A test that left the "Windows" style set would turn visual styles off for the next one.
    // setStyle takes ownership of the style.
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(u"Fusion"_s)); }

    // A filter that notes every entry point the loader asks for and keeps it as the library exports it.
    EntryPointFilter recordingFilter()
    {
        // Captures this, so the filter must not outlive the fixture. Returning the pointer
        // unchanged leaves the loader with the real function.
        return [this](const char* name, void* entryPoint) {
            resolved_[name] = entryPoint;
            return entryPoint;
        };
    }
    template <typename Function> Function entryPoint(const char* name)
    {
        // at() throws for a name the loader did not ask for, which fails the test instead of
        // calling through a null pointer.
        return reinterpret_cast<Function>(resolved_.at(name));
    }

    std::map<std::string, void*> resolved_;
};

TEST_F(ThemeLoaderTest, ResolvesTheGroupBoxFunctionsByTheirExportedNames)
{
    const ThemeLibrary library(libraryPath, recordingFilter());
    ASSERT_TRUE(library.loaded());
    for (const char* name : {"OpenThemeData", "CloseThemeData", "IsThemeActive", "IsAppThemed", "GetThemeTextExtent",
                             "DrawThemeBackground", "DrawThemeText", "DrawThemeParentBackground"})
        EXPECT_NE(resolved_[name], nullptr) << name;
    // operator[] above adds a missing name with a null value, so the loop catches absent functions
    // and the count catches extra ones: a ninth name would make the size 9.
    EXPECT_EQ(resolved_.size(), 8u);
}

TEST_F(ThemeLoaderTest, OnlyTheClassicStyleTurnsVisualStylesOff)
{
    const ThemeLibrary library(libraryPath, recordingFilter());
    ASSERT_TRUE(library.loaded());
    const auto isThemeActive = entryPoint<uxtheme::TIsThemeActive>("IsThemeActive");
    const auto isAppThemed = entryPoint<uxtheme::TIsAppThemed>("IsAppThemed");
    const auto openThemeData = entryPoint<uxtheme::TOpenThemeData>("OpenThemeData");
    const auto closeThemeData = entryPoint<uxtheme::TCloseThemeData>("CloseThemeData");

    // The style changes after the functions were resolved, so the same pointers have to follow the
    // style of the moment.
    QApplication::setStyle(QStyleFactory::create(u"Windows"_s));
    EXPECT_EQ(isThemeActive(), 0);
    EXPECT_EQ(isAppThemed(), 0);
    EXPECT_EQ(openThemeData(nullptr, u"BUTTON"), nullptr);
    EXPECT_FALSE(library.active());
    EXPECT_EQ(library.openTheme(nullptr, u"BUTTON"_s), nullptr);

    QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
    EXPECT_NE(isThemeActive(), 0);
    EXPECT_NE(isAppThemed(), 0);
    const uxtheme::HTHEME theme = openThemeData(nullptr, u"BUTTON");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(closeThemeData(theme), uxtheme::S_OK);
    EXPECT_EQ(openThemeData(nullptr, u"EDIT"), nullptr);
    EXPECT_TRUE(library.active());
    EXPECT_NE(library.openTheme(nullptr, u"BUTTON"_s), nullptr);
    EXPECT_EQ(library.openTheme(nullptr, u"EDIT"_s), nullptr);
}

TEST_F(ThemeLoaderTest, ReleasesTheLibraryWhenItGoes)
{
    const QByteArray path = QFile::encodeName(libraryPath);
    {
        const ThemeLibrary library(libraryPath);
        ASSERT_TRUE(library.loaded());
        // RTLD_NOLOAD gives a handle only if the library is already in the process. That handle
        // counts as a reference of its own: without the dlclose the library would stay resident
        // and the last check would fail.
        void* again = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(again, nullptr);
        dlclose(again);
    }
    EXPECT_EQ(dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

// "LIB" stands for the library's file name in the paths of a lookup case, "@" for the scratch
// folder's real path.
struct LookupCase {
    const char* name;
    // Relative to the folder above the program's own, so lib/dovrik for prefix/bin/dovrik means
    // prefix/lib/dovrik; an absolute path stands as it is.
    const char* installedLibraryDir;
    std::vector<const char*> libraries; // copies of the built library
    std::vector<const char*> folders;   // folders standing where a library might be
    const char* link;                   // a symbolic link to prefix/bin/dovrik, or nullptr
    const char* executable;             // the path the program is started by
    const char* found;                  // nullptr: no library
};

class ThemeLibraryLookupTest : public ThemeLoaderTest, public testing::WithParamInterface<LookupCase> {};

// The library beside the program comes first, the installed folder second. For prefix/bin/dovrik
// with lib/dovrik the candidates are prefix/bin/LIB and prefix/lib/dovrik/LIB; a folder standing
// under such a name is passed over.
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
    // Found paths are compared as text, and a temporary folder that is itself reached through a
    // link would give two spellings of one place.
    const QDir root(QFileInfo(dir.path()).canonicalFilePath());
    const QString libraryName = QFileInfo(libraryPath).fileName();
    const auto place = [&](const char* path) {
        return root.filePath(QString::fromUtf8(path).replace(QStringLiteral("LIB"), libraryName));
    };
    ASSERT_TRUE(root.mkpath(QStringLiteral("prefix/bin")));
    // An empty file is enough: it is not run, but it has to exist for a link to resolve to it.
    QFile executable(root.filePath(QStringLiteral("prefix/bin/dovrik")));
    ASSERT_TRUE(executable.open(QIODevice::WriteOnly));
    executable.close();
    for (const char* library : c.libraries) {
        ASSERT_TRUE(root.mkpath(QFileInfo(place(library)).path()));
        ASSERT_TRUE(QFile::copy(libraryPath, place(library))) << library;
    }
    for (const char* folder : c.folders)
        ASSERT_TRUE(root.mkpath(place(folder)));
    if (c.link) {
        ASSERT_TRUE(root.mkpath(QFileInfo(place(c.link)).path()));
        ASSERT_TRUE(QFile::link(executable.fileName(), place(c.link)));
    }

    const QString installedLibraryDir = QString::fromUtf8(c.installedLibraryDir).replace(u'@', root.path());
    const QString found = themeLibraryPath(place(c.executable), installedLibraryDir);
    // QString compares a null and an empty string as equal, so either passes for nothing found.
    EXPECT_EQ(found, c.found ? place(c.found) : QString());
    const ThemeLibrary library(found);
    EXPECT_EQ(library.loaded(), c.found != nullptr);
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
         // The file closes at the end of the lambda, so its bytes are written before the loader
         // opens it.
         QFile file(dir.filePath(QStringLiteral("lib.so")));
         file.open(QIODevice::WriteOnly);
         file.write("not a library\n");
         return file.fileName();
     }},
    // A relative path resolves against the current folder, which may hold anybody's file.
    {"relative_path",
     [](const QTemporaryDir&) {
         // The current folder is made the library's own, so the path does name a loadable file and
         // the case passes only if relative paths are refused.
         const QFileInfo library(libraryPath);
         QDir::setCurrent(library.absolutePath());
         return QStringLiteral("./") + library.fileName();
     }},
};

TEST_P(UnloadableLibraryTest, IsNoErrorAndResolvesNothing)
{
    const QTemporaryDir dir;
    // Taken before the case runs, as relative_path changes the current folder.
    const QString current = QDir::currentPath();
    const QString path = GetParam().path(dir);
    testing::internal::CaptureStderr();
    const ThemeLibrary library(path, recordingFilter());
    // Restored after the load, which has to see the folder that the case chose, and before the
    // checks.
    QDir::setCurrent(current);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(library.loaded());
    EXPECT_TRUE(resolved_.empty());
    EXPECT_FALSE(library.active());
    EXPECT_EQ(library.openTheme(nullptr, u"BUTTON"_s), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Paths, UnloadableLibraryTest, testing::ValuesIn(unloadableCases), RowName);

} // namespace
