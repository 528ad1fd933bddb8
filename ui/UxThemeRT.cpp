#include "ui/UxThemeRT.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <type_traits>

TOpenThemeData OpenThemeData = nullptr;
TCloseThemeData CloseThemeData = nullptr;
TDrawThemeBackground DrawThemeBackground = nullptr;
TDrawThemeText DrawThemeText = nullptr;
ThemeEntryPoint GetThemeBackgroundContentRect = nullptr;
ThemeEntryPoint GetThemeBackgroundExtent = nullptr;
ThemeEntryPoint GetThemePartSize = nullptr;
TGetThemeTextExtent GetThemeTextExtent = nullptr;
ThemeEntryPoint GetThemeTextMetrics = nullptr;
ThemeEntryPoint GetThemeBackgroundRegion = nullptr;
ThemeEntryPoint HitTestThemeBackground = nullptr;
ThemeEntryPoint DrawThemeEdge = nullptr;
ThemeEntryPoint DrawThemeIcon = nullptr;
ThemeEntryPoint IsThemePartDefined = nullptr;
ThemeEntryPoint IsThemeBackgroundPartiallyTransparent = nullptr;
ThemeEntryPoint GetThemeColor = nullptr;
ThemeEntryPoint GetThemeMetric = nullptr;
ThemeEntryPoint GetThemeString = nullptr;
ThemeEntryPoint GetThemeInt = nullptr;
ThemeEntryPoint GetThemeEnumValue = nullptr;
ThemeEntryPoint GetThemePosition = nullptr;
ThemeEntryPoint GetThemeFont = nullptr;
ThemeEntryPoint GetThemeRect = nullptr;
ThemeEntryPoint GetThemeMargins = nullptr;
ThemeEntryPoint GetThemeIntList = nullptr;
ThemeEntryPoint GetThemePropertyOrigin = nullptr;
ThemeEntryPoint SetWindowTheme = nullptr;
ThemeEntryPoint GetThemeFilename = nullptr;
ThemeEntryPoint GetThemeSysColor = nullptr;
ThemeEntryPoint GetThemeSysColorBrush = nullptr;
ThemeEntryPoint GetThemeSysBool = nullptr;
ThemeEntryPoint GetThemeSysSize = nullptr;
ThemeEntryPoint GetThemeSysFont = nullptr;
ThemeEntryPoint GetThemeSysString = nullptr;
ThemeEntryPoint GetThemeSysInt = nullptr;
TIsThemeActive IsThemeActive = nullptr;
TIsAppThemed IsAppThemed = nullptr;
ThemeEntryPoint GetWindowTheme = nullptr;
ThemeEntryPoint EnableThemeDialogTexture = nullptr;
ThemeEntryPoint IsThemeDialogTextureEnabled = nullptr;
ThemeEntryPoint GetThemeAppProperties = nullptr;
ThemeEntryPoint SetThemeAppProperties = nullptr;
ThemeEntryPoint GetCurrentThemeName = nullptr;
ThemeEntryPoint GetThemeDocumentationProperty = nullptr;
TDrawThemeParentBackground DrawThemeParentBackground = nullptr;
ThemeEntryPoint EnableTheming = nullptr;

namespace {

void* libraryHandle = nullptr;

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
    {"GetThemeBackgroundContentRect", Store<GetThemeBackgroundContentRect>},
    {"GetThemeBackgroundExtent", Store<GetThemeBackgroundExtent>},
    {"GetThemePartSize", Store<GetThemePartSize>},
    {"GetThemeTextExtent", Store<GetThemeTextExtent>},
    {"GetThemeTextMetrics", Store<GetThemeTextMetrics>},
    {"GetThemeBackgroundRegion", Store<GetThemeBackgroundRegion>},
    {"HitTestThemeBackground", Store<HitTestThemeBackground>},
    {"DrawThemeEdge", Store<DrawThemeEdge>},
    {"DrawThemeIcon", Store<DrawThemeIcon>},
    {"IsThemePartDefined", Store<IsThemePartDefined>},
    {"IsThemeBackgroundPartiallyTransparent", Store<IsThemeBackgroundPartiallyTransparent>},
    {"GetThemeColor", Store<GetThemeColor>},
    {"GetThemeMetric", Store<GetThemeMetric>},
    {"GetThemeString", Store<GetThemeString>},
    {"GetThemeInt", Store<GetThemeInt>},
    {"GetThemeEnumValue", Store<GetThemeEnumValue>},
    {"GetThemePosition", Store<GetThemePosition>},
    {"GetThemeFont", Store<GetThemeFont>},
    {"GetThemeRect", Store<GetThemeRect>},
    {"GetThemeMargins", Store<GetThemeMargins>},
    {"GetThemeIntList", Store<GetThemeIntList>},
    {"GetThemePropertyOrigin", Store<GetThemePropertyOrigin>},
    {"SetWindowTheme", Store<SetWindowTheme>},
    {"GetThemeFilename", Store<GetThemeFilename>},
    {"GetThemeSysColor", Store<GetThemeSysColor>},
    {"GetThemeSysColorBrush", Store<GetThemeSysColorBrush>},
    {"GetThemeSysBool", Store<GetThemeSysBool>},
    {"GetThemeSysSize", Store<GetThemeSysSize>},
    {"GetThemeSysFont", Store<GetThemeSysFont>},
    {"GetThemeSysString", Store<GetThemeSysString>},
    {"GetThemeSysInt", Store<GetThemeSysInt>},
    {"IsThemeActive", Store<IsThemeActive>},
    {"IsAppThemed", Store<IsAppThemed>},
    {"GetWindowTheme", Store<GetWindowTheme>},
    {"EnableThemeDialogTexture", Store<EnableThemeDialogTexture>},
    {"IsThemeDialogTextureEnabled", Store<IsThemeDialogTextureEnabled>},
    {"GetThemeAppProperties", Store<GetThemeAppProperties>},
    {"SetThemeAppProperties", Store<SetThemeAppProperties>},
    {"GetCurrentThemeName", Store<GetCurrentThemeName>},
    {"GetThemeDocumentationProperty", Store<GetThemeDocumentationProperty>},
    {"DrawThemeParentBackground", Store<DrawThemeParentBackground>},
    {"EnableTheming", Store<EnableTheming>},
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
    for (const NamedEntryPoint& entryPoint : entryPoints)
        entryPoint.Store(nullptr);
    // dlopen searches the library path for a name without a folder; only an absolute path is ours.
    if (!QDir::isAbsolutePath(libraryPath))
        return;
    libraryHandle = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!libraryHandle)
        return;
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
    libraryHandle = nullptr;
}
