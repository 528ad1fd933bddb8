#include "ThemeLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

template <auto& EntryPoint> void store(void* symbol)
{
    EntryPoint = reinterpret_cast<std::remove_reference_t<decltype(EntryPoint)>>(symbol);
}

struct NamedEntryPoint {
    const char* name;
    void (*store)(void* symbol);
};

const NamedEntryPoint entryPoints[] = {
    {"OpenThemeData", store<OpenThemeData>},
    {"CloseThemeData", store<CloseThemeData>},
    {"DrawThemeBackground", store<DrawThemeBackground>},
    {"DrawThemeText", store<DrawThemeText>},
    {"GetThemeTextExtent", store<GetThemeTextExtent>},
    {"IsThemeActive", store<IsThemeActive>},
    {"IsAppThemed", store<IsAppThemed>},
    {"DrawThemeParentBackground", store<DrawThemeParentBackground>},
};

} // namespace

QString themeLibraryPath(const QString& executablePath, const QString& installedLibraryDir)
{
    const QString realExecutable = QFileInfo(executablePath).canonicalFilePath();
    if (realExecutable.isEmpty())
        return {};
    const QDir executableDir = QFileInfo(realExecutable).absoluteDir();
    const QString name = QStringLiteral(DOVRIK_THEME_LIBRARY_NAME);
    // The folder is canonical, so ".." is its real parent and may be cleaned away as text; an
    // absolute installedLibraryDir stands as it is.
    const QDir prefix(executableDir.filePath(QStringLiteral("..")));
    const QString candidates[] = {
        executableDir.filePath(name),
        QDir::cleanPath(prefix.filePath(installedLibraryDir + u'/' + name)),
    };
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

QString themeLibraryPath()
{
    return themeLibraryPath(QCoreApplication::applicationFilePath(),
                            QStringLiteral(DOVRIK_INSTALLED_LIBRARY_DIR));
}

void loadThemeLibrary()
{
    loadThemeLibrary(themeLibraryPath());
}

void loadThemeLibrary(const QString& libraryPath)
{
    freeThemeLibrary();
    for (const NamedEntryPoint& entryPoint : entryPoints)
        entryPoint.store(nullptr);
    // dlopen searches the library path for a name without a folder; only an absolute path is ours.
    if (!QDir::isAbsolutePath(libraryPath))
        return;
    libraryHandle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!libraryHandle)
        return;
    for (const NamedEntryPoint& entryPoint : entryPoints)
        entryPoint.store(dlsym(libraryHandle, entryPoint.name));
}

bool themeLibraryLoaded()
{
    return libraryHandle != nullptr;
}

void freeThemeLibrary()
{
    if (libraryHandle)
        dlclose(libraryHandle);
    libraryHandle = nullptr;
}

} // namespace dovrik
