/*
 * Finds the theme library, loads it, and translates between Qt's types and the library's. The
 * constructor fills a table of function pointers, and calls into the library go through it,
 * guarded by complete(): one missing name turns off all theming, not just the call concerned.
 * openTheme wraps a theme handle in a LibraryTheme that refers to the same table, so table and
 * library have to stay until that object is gone.
 */
#include "ThemeLibrary.h"

#include "InstalledFiles.h"
#include "UxTheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace dovrik {

// The library's entry points by their exported names; a name the library lacks stays empty.
struct ThemeEntryPoints {
    uxtheme::TOpenThemeData openThemeData = nullptr;
    uxtheme::TCloseThemeData closeThemeData = nullptr;
    uxtheme::TDrawThemeBackground drawThemeBackground = nullptr;
    uxtheme::TDrawThemeText drawThemeText = nullptr;
    uxtheme::TGetThemeTextExtent getThemeTextExtent = nullptr;
    uxtheme::TIsThemeActive isThemeActive = nullptr;
    uxtheme::TIsAppThemed isAppThemed = nullptr;
    uxtheme::TDrawThemeParentBackground drawThemeParentBackground = nullptr;

    // A library that lacks one of these is no use to the group box: it draws the classic way.
    bool complete() const
    {
        // The callers test no single pointer after this, so an entry point added to the struct
        // belongs here and in namedEntryPoints too.
        return openThemeData && closeThemeData && isThemeActive && isAppThemed && getThemeTextExtent &&
               drawThemeBackground && drawThemeText && drawThemeParentBackground;
    }
};

namespace {

// One instance per member, all with the same signature, so that a table can list them. The cast
// takes the member's own type on trust: a symbol stored in the wrong member compiles and is then
// called with the wrong arguments.
template <auto ThemeEntryPoints::*Member> void store(ThemeEntryPoints& entryPoints, void* symbol)
{
    entryPoints.*Member = reinterpret_cast<std::remove_reference_t<decltype(entryPoints.*Member)>>(symbol);
}

struct NamedEntryPoint {
    const char* name;
    void (*store)(ThemeEntryPoints& entryPoints, void* symbol);
};

// A misspelt name shows only at run time: its pointer stays null and complete() is false.
const NamedEntryPoint namedEntryPoints[] = {
    {"OpenThemeData", store<&ThemeEntryPoints::openThemeData>},
    {"CloseThemeData", store<&ThemeEntryPoints::closeThemeData>},
    {"DrawThemeBackground", store<&ThemeEntryPoints::drawThemeBackground>},
    {"DrawThemeText", store<&ThemeEntryPoints::drawThemeText>},
    {"GetThemeTextExtent", store<&ThemeEntryPoints::getThemeTextExtent>},
    {"IsThemeActive", store<&ThemeEntryPoints::isThemeActive>},
    {"IsAppThemed", store<&ThemeEntryPoints::isAppThemed>},
    {"DrawThemeParentBackground", store<&ThemeEntryPoints::drawThemeParentBackground>},
};

// Shared by measuring and drawing, so that the caption takes up the size measured for it.
constexpr std::uint32_t captionFlags = uxtheme::DT_SINGLELINE | uxtheme::DT_CENTER;

// A RECT's right and bottom lie just outside it, while QRect::right() is the last column inside:
// for x 8 and width 40, right() is 47 and the RECT needs 48.
uxtheme::RECT toRect(const QRect& rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// Read at every call, so enabling or disabling the widget needs no new theme handle.
int groupBoxState(const QWidget& widget)
{
    return widget.isEnabled() ? uxtheme::GBS_NORMAL : uxtheme::GBS_DISABLED;
}

class LibraryTheme : public Theme {
public:
    LibraryTheme(const ThemeEntryPoints& entryPoints, uxtheme::HTHEME handle)
        : entryPoints_(entryPoints), handle_(handle)
    {
    }
    // Calls into the library, which therefore must still be loaded.
    ~LibraryTheme() override { entryPoints_.closeThemeData(handle_); }
    // A copy would close the same handle a second time.
    LibraryTheme(const LibraryTheme&) = delete;
    LibraryTheme& operator=(const LibraryTheme&) = delete;

    std::optional<QSize> groupBoxTextSize(QPainter& painter, QWidget& widget, const QString& text) const override
    {
        // Up to the terminating zero, as the library reads a count of -1.
        const std::u16string measured = text.toStdU16String();
        uxtheme::ThemeDrawingContext dc{&painter, &widget};
        uxtheme::RECT extent{};
        if (entryPoints_.getThemeTextExtent(handle_, &dc, uxtheme::BP_GROUPBOX, groupBoxState(widget),
                                            measured.c_str(), -1, captionFlags, nullptr,
                                            &extent) != uxtheme::S_OK)
            return std::nullopt;
        return QSize(extent.right - extent.left, extent.bottom - extent.top);
    }

    bool drawGroupBoxFrame(QPainter& painter, QWidget& widget, const QRect& rect) const override
    {
        uxtheme::ThemeDrawingContext dc{&painter, &widget};
        const uxtheme::RECT frame = toRect(rect);
        return entryPoints_.drawThemeBackground(handle_, &dc, uxtheme::BP_GROUPBOX, groupBoxState(widget),
                                                &frame, nullptr) == uxtheme::S_OK;
    }

    // paintThemed passes a box 8 pixels wider than a caption that is not empty; centring leaves 4
    // on either side, so a caption 40 wide in a box from x 8 to 56 starts at 12. Without a flag
    // for vertical centring, it sits at the top.
    void drawGroupBoxText(QPainter& painter, QWidget& widget, const QString& text,
                          const QRect& rect) const override
    {
        const std::u16string drawn = text.toStdU16String();
        uxtheme::ThemeDrawingContext dc{&painter, &widget};
        const uxtheme::RECT box = toRect(rect);
        entryPoints_.drawThemeText(handle_, &dc, uxtheme::BP_GROUPBOX, groupBoxState(widget), drawn.c_str(),
                                   -1, captionFlags, 0, &box);
    }

private:
    const ThemeEntryPoints& entryPoints_;
    uxtheme::HTHEME handle_;
};

} // namespace

// The table exists even without a library, so complete() can be asked with no null check.
ThemeLibrary::ThemeLibrary() : entryPoints_(std::make_unique<ThemeEntryPoints>()) {}

// Once the delegated constructor has run, the object counts as built: should the filter throw, the
// destructor still closes the library.
ThemeLibrary::ThemeLibrary(const QString& libraryPath, const EntryPointFilter& filter) : ThemeLibrary()
{
    // dlopen searches the library path for a name without a folder; only an absolute path is ours.
    if (!QDir::isAbsolutePath(libraryPath))
        return;
    // RTLD_NOW makes a library with unresolved functions fail here instead of at a first call
    // while painting; RTLD_LOCAL keeps its symbols from libraries loaded later.
    handle_ = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        return;
    for (const NamedEntryPoint& entryPoint : namedEntryPoints) {
        void* symbol = dlsym(handle_, entryPoint.name);
        // The filter's answer is final: returning null takes an entry point away, and it can
        // supply one the library lacks.
        entryPoint.store(*entryPoints_, filter ? filter(entryPoint.name, symbol) : symbol);
    }
}

ThemeLibrary::~ThemeLibrary()
{
    if (handle_)
        dlclose(handle_);
}

// True even when names are missing; active() and openTheme() ask for the full table.
bool ThemeLibrary::loaded() const
{
    return handle_ != nullptr;
}

bool ThemeLibrary::active() const
{
    // complete() comes first, since the other two call through pointers it checks.
    return entryPoints_->complete() && entryPoints_->isThemeActive() && entryPoints_->isAppThemed();
}

std::unique_ptr<Theme> ThemeLibrary::openTheme(QWidget* window, const QString& classList) const
{
    if (!entryPoints_->complete())
        return nullptr;
    const std::u16string classes = classList.toStdU16String();
    // A null handle is not wrapped, so LibraryTheme's destructor has a real one to close.
    if (const uxtheme::HTHEME handle = entryPoints_->openThemeData(window, classes.c_str()))
        return std::make_unique<LibraryTheme>(*entryPoints_, handle);
    return nullptr;
}

void ThemeLibrary::drawParentBackground(QWidget& child, QPainter& painter) const
{
    if (!entryPoints_->complete())
        return;
    uxtheme::ThemeDrawingContext dc{&painter, &child};
    // The null rectangle asks for the child's whole area.
    entryPoints_->drawThemeParentBackground(&child, &dc, nullptr);
}

QString themeLibraryPath(const QString& executablePath, const QString& installedLibraryDir)
{
    // Empty when the file does not exist, which leaves no folder to start from. A link
    // /usr/bin/dovrik to /opt/dovrik/bin/dovrik makes /opt/dovrik/bin the first folder tried.
    const QString realExecutable = QFileInfo(executablePath).canonicalFilePath();
    if (realExecutable.isEmpty())
        return {};
    const QString name = QStringLiteral(DOVRIK_THEME_LIBRARY_NAME);
    const QString candidates[] = {
        QFileInfo(realExecutable).absoluteDir().filePath(name),
        installedFilePath(realExecutable, installedLibraryDir + u'/' + name),
    };
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return {};
}

QString themeLibraryPath()
{
    // Needs the application object to exist, as Qt takes the path from it.
    return themeLibraryPath(QCoreApplication::applicationFilePath(),
                            QStringLiteral(DOVRIK_INSTALLED_LIBRARY_DIR));
}

} // namespace dovrik
