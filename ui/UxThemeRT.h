// Loads Dovrik's visual-styles library at run time and resolves its entry points by name, so that
// the program starts and draws the classic way on a system without it.
#pragma once

#include "uxtheme/UxTheme.h"

#include <QString>

// The entry points that nothing in the program calls keep an untyped pointer.
using ThemeEntryPoint = void (*)();

// Each is empty until LoadThemeLibrary resolves it; a name the library lacks stays empty. They are
// not cleared when the library is released: ThemeLibraryLoaded guards every call.
extern TOpenThemeData OpenThemeData;
extern TCloseThemeData CloseThemeData;
extern TDrawThemeBackground DrawThemeBackground;
extern TDrawThemeText DrawThemeText;
extern ThemeEntryPoint GetThemeBackgroundContentRect;
extern ThemeEntryPoint GetThemeBackgroundExtent;
extern ThemeEntryPoint GetThemePartSize;
extern TGetThemeTextExtent GetThemeTextExtent;
extern ThemeEntryPoint GetThemeTextMetrics;
extern ThemeEntryPoint GetThemeBackgroundRegion;
extern ThemeEntryPoint HitTestThemeBackground;
extern ThemeEntryPoint DrawThemeEdge;
extern ThemeEntryPoint DrawThemeIcon;
extern ThemeEntryPoint IsThemePartDefined;
extern ThemeEntryPoint IsThemeBackgroundPartiallyTransparent;
extern ThemeEntryPoint GetThemeColor;
extern ThemeEntryPoint GetThemeMetric;
extern ThemeEntryPoint GetThemeString;
extern ThemeEntryPoint GetThemeInt;
extern ThemeEntryPoint GetThemeEnumValue;
extern ThemeEntryPoint GetThemePosition;
extern ThemeEntryPoint GetThemeFont;
extern ThemeEntryPoint GetThemeRect;
extern ThemeEntryPoint GetThemeMargins;
extern ThemeEntryPoint GetThemeIntList;
extern ThemeEntryPoint GetThemePropertyOrigin;
extern ThemeEntryPoint SetWindowTheme;
extern ThemeEntryPoint GetThemeFilename;
extern ThemeEntryPoint GetThemeSysColor;
extern ThemeEntryPoint GetThemeSysColorBrush;
extern ThemeEntryPoint GetThemeSysBool;
extern ThemeEntryPoint GetThemeSysSize;
extern ThemeEntryPoint GetThemeSysFont;
extern ThemeEntryPoint GetThemeSysString;
extern ThemeEntryPoint GetThemeSysInt;
extern TIsThemeActive IsThemeActive;
extern TIsAppThemed IsAppThemed;
extern ThemeEntryPoint GetWindowTheme;
extern ThemeEntryPoint EnableThemeDialogTexture;
extern ThemeEntryPoint IsThemeDialogTextureEnabled;
extern ThemeEntryPoint GetThemeAppProperties;
extern ThemeEntryPoint SetThemeAppProperties;
extern ThemeEntryPoint GetCurrentThemeName;
extern ThemeEntryPoint GetThemeDocumentationProperty;
extern TDrawThemeParentBackground DrawThemeParentBackground;
extern ThemeEntryPoint EnableTheming;

// The library file beside the executable. Only this absolute path is tried, never the library
// search path or the current folder, so that no planted library of the same name is loaded.
QString ThemeLibraryPath();

// Loads the library from ThemeLibraryPath before the first window exists. A missing or unloadable
// library is no error and says nothing: the group box then draws the classic way.
void LoadThemeLibrary();
// The same from another absolute path; a relative one loads nothing. A library loaded before is
// released and its entry points emptied first.
void LoadThemeLibrary(const QString& libraryPath);

bool ThemeLibraryLoaded();

// Releases the library after the last window is gone.
void FreeThemeLibrary();
