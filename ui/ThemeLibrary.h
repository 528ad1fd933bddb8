// Dovrik's visual-styles library, loaded at run time with its entry points resolved by name, so that
// the program starts and draws the classic way on a system without it. The library speaks the
// platform's types; this interface speaks Qt's, and the translation stays in ThemeLibrary.cpp.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QRect;
class QSize;
class QWidget;

namespace dovrik {

struct ThemeEntryPoints;

// The library's theme data of one window for a class list, closed when the object goes. Its drawing
// is the group box's (the button class's group-box part), in the state of the widget passed
// (enabled or disabled), into a painter open on that widget.
class Theme {
public:
    virtual ~Theme() = default;

    // The size of a single line of text in the painter's font; nullopt when the library fails.
    virtual std::optional<QSize> groupBoxTextSize(QPainter& painter, QWidget& widget,
                                                  const QString& text) const = 0;
    // The frame inside rect, within the painter's clipping; false when the library fails.
    virtual bool drawGroupBoxFrame(QPainter& painter, QWidget& widget, const QRect& rect) const = 0;
    // A single line of text centred in rect.
    virtual void drawGroupBoxText(QPainter& painter, QWidget& widget, const QString& text,
                                  const QRect& rect) const = 0;
};

// Stands between the loader and each entry point it resolves: given the exported name and what the
// library exports under it (null when nothing), returns what the loader keeps. Tests put their spies
// in place through it.
using EntryPointFilter = std::function<void*(const char* name, void* entryPoint)>;

// Loaded once at start-up, before the first window, and handed to the windows that draw with it; it
// must outlive every Theme it opened, so it goes after the last window.
class ThemeLibrary {
public:
    // No library: everything draws the classic way.
    ThemeLibrary();
    // Loads the library from an absolute path; a relative one loads nothing, as dlopen would search
    // the library path for it. A missing or unloadable library is no error and says nothing.
    explicit ThemeLibrary(const QString& libraryPath, const EntryPointFilter& filter = {});
    ~ThemeLibrary();
    ThemeLibrary(const ThemeLibrary&) = delete;
    ThemeLibrary& operator=(const ThemeLibrary&) = delete;

    bool loaded() const;
    // Loaded with every entry point the group box calls, and the library says a visual style is in
    // force for the application. Asked anew at every use, so that a switch of style shows at once.
    bool active() const;
    // Null without every entry point the group box calls, or when the window's visual style has no
    // data for the class list (";"-separated, such as "BUTTON").
    std::unique_ptr<Theme> openTheme(QWidget* window, const QString& classList) const;
    // Paints what the child's parent shows at the child's place into a painter open on the child;
    // nothing without every entry point the group box calls.
    void drawParentBackground(QWidget& child, QPainter& painter) const;

private:
    void* handle_ = nullptr;
    // Apart from the object, so that the platform's types stay in the loader's source file.
    std::unique_ptr<ThemeEntryPoints> entryPoints_;
};

// The library for the executable at executablePath, found from the executable's real file (symbolic
// links resolved): beside it first (a build tree, a portable copy), else in installedLibraryDir,
// which when relative starts from the real file's parent folder (<prefix>/bin/dovrik finds
// <prefix>/lib/dovrik). The first that is a file wins; empty when neither is. Only these absolute
// paths are tried, never the library search path or the current folder, so that no planted library
// of the same name is loaded.
QString themeLibraryPath(const QString& executablePath, const QString& installedLibraryDir);
// The same for this program and the folder it is installed with.
QString themeLibraryPath();

} // namespace dovrik
