// Loads Dovrik's visual-styles library at run time and resolves its entry points by name, so that
// the program starts and draws the classic way on a system without it.
#pragma once

#include "UxTheme.h"

#include <QString>

namespace dovrik {

// The library's entry points, the functions that the themed group box calls. Each is empty until
// loadThemeLibrary resolves it; a name the library lacks stays empty. They are not cleared when the
// library is released: themeLibraryLoaded guards every call.
extern uxtheme::TOpenThemeData OpenThemeData;
extern uxtheme::TCloseThemeData CloseThemeData;
extern uxtheme::TDrawThemeBackground DrawThemeBackground;
extern uxtheme::TDrawThemeText DrawThemeText;
extern uxtheme::TGetThemeTextExtent GetThemeTextExtent;
extern uxtheme::TIsThemeActive IsThemeActive;
extern uxtheme::TIsAppThemed IsAppThemed;
extern uxtheme::TDrawThemeParentBackground DrawThemeParentBackground;

// The library for the executable at executablePath, found from the executable's real file (symbolic
// links resolved): beside it first (a build tree, a portable copy), else in installedLibraryDir,
// which when relative starts from the real file's parent folder (<prefix>/bin/dovrik finds
// <prefix>/lib/dovrik). The first that is a file wins; empty when neither is. Only these absolute
// paths are tried, never the library search path or the current folder, so that no planted library
// of the same name is loaded.
QString themeLibraryPath(const QString& executablePath, const QString& installedLibraryDir);
// The same for this program and the folder it is installed with.
QString themeLibraryPath();

// Loads the library from themeLibraryPath before the first window exists. A missing or unloadable
// library is no error and says nothing: the group box then draws the classic way.
void loadThemeLibrary();
// The same from another absolute path; a relative one loads nothing. A library loaded before is
// released and its entry points emptied first.
void loadThemeLibrary(const QString& libraryPath);

bool themeLibraryLoaded();

// Releases the library after the last window is gone.
void freeThemeLibrary();

} // namespace dovrik
