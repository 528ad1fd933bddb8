/*
 * Keeps the visual-styles library's entry points in global function pointers, filled by name from
 * one library at a time. LoadThemeLibrary closes the library held before, clears the pointers,
 * then opens the new file and looks up each name in the table. A failed load is silent:
 * ThemeLibraryLoaded tells of it, and the pointers stay null.
 */
#include "UxThemeRT.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <type_traits>

namespace dovrik {

uxtheme::TOpenThemeData OpenThemeData = nullptr;
uxtheme::TCloseThemeData CloseThemeData = nullptr;
uxtheme::TDrawThemeBackground DrawThemeBackground = nullptr;
uxtheme::TDrawThemeText DrawThemeText = nullptr;
uxtheme::TGetThemeTextExtent GetThemeTextExtent = nullptr;
uxtheme::TIsThemeActive IsThemeActive = nullptr;
uxtheme::TIsAppThemed IsAppThemed = nullptr;
uxtheme::TDrawThemeParentBackground DrawThemeParentBackground = nullptr;

namespace {

void* libraryHandle = nullptr;

// The pointer to fill is a template argument, so each instance is a plain function the table can
// hold.
template <auto& EntryPoint> void Store(void* symbol)
{
    EntryPoint = reinterpret_cast<std::remove_reference_t<decltype(EntryPoint)>>(symbol);
}

struct NamedEntryPoint {
    const char* Name;
    void (*Store)(void* symbol);
};

const NamedEntryPoint entryPoints[] = {
    {"OpenThemeData", Store<OpenThemeData>},
    {"CloseThemeData", Store<CloseThemeData>},
    {"DrawThemeBackground", Store<DrawThemeBackground>},
    {"DrawThemeText", Store<DrawThemeText>},
    {"GetThemeTextExtent", Store<GetThemeTextExtent>},
    {"IsThemeActive", Store<IsThemeActive>},
    {"IsAppThemed", Store<IsAppThemed>},
    {"DrawThemeParentBackground", Store<DrawThemeParentBackground>},
};

} // namespace

QString ThemeLibraryPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(DOVRIK_THEME_LIBRARY_NAME));
}

void LoadThemeLibrary()
{
    LoadThemeLibrary(ThemeLibraryPath());
}

void LoadThemeLibrary(const QString& libraryPath)
{
    FreeThemeLibrary();
    // Cleared before the path is checked, so an early return leaves no pointer into the library
    // just closed.
    for (const NamedEntryPoint& entryPoint : entryPoints)
        entryPoint.Store(nullptr);
    // dlopen searches the library path for a name without a folder; only an absolute path is ours.
    if (!QDir::isAbsolutePath(libraryPath))
        return;
    libraryHandle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!libraryHandle)
        return;
    // dlsym gives null for a name the library lacks, so single pointers can be null after a
    // successful load.
    for (const NamedEntryPoint& entryPoint : entryPoints)
        entryPoint.Store(dlsym(libraryHandle, entryPoint.Name));
}

bool ThemeLibraryLoaded()
{
    return libraryHandle != nullptr;
}

void FreeThemeLibrary()
{
    if (libraryHandle)
        dlclose(libraryHandle);
    // Reset so that a second call closes nothing.
    libraryHandle = nullptr;
}

} // namespace dovrik
