// The interface of Dovrik's visual-styles library: the handle types and the shapes of the functions
// that the themed group box calls. The library is loaded at run time, never linked, so this header
// declares no functions, only the types of the entry points that the loader resolves by name. The
// types keep the platform's names in a namespace of their own; the entry points are extern "C", so
// their exported names do not carry it.
#pragma once

#include <cstdint>

class QPainter;
class QWidget;

namespace uxtheme {

// What OpenThemeData hands out; only the library looks inside.
struct ThemeData;
using HTHEME = ThemeData*;

using HWND = QWidget*;

// A drawing context: a painter open on a widget, and that widget, whose palette and state the
// drawing follows.
struct ThemeDrawingContext {
    QPainter* Painter;
    QWidget* Widget;
};
using HDC = ThemeDrawingContext*;

using HRESULT = std::int32_t;

// Right and bottom lie just outside the rectangle.
struct RECT {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

inline constexpr int BP_GROUPBOX = 4;
inline constexpr int GBS_NORMAL = 1;
inline constexpr int GBS_DISABLED = 2;

inline constexpr std::uint32_t DT_CENTER = 0x01;
inline constexpr std::uint32_t DT_SINGLELINE = 0x20;

// Zero when the window's visual style has no data for the class list.
using TOpenThemeData = HTHEME (*)(HWND window, const char16_t* classList);
using TCloseThemeData = HRESULT (*)(HTHEME theme);
// Non-zero while a visual style is in force.
using TIsThemeActive = int (*)();
using TIsAppThemed = int (*)();
// charCount -1 measures up to the terminating zero.
using TGetThemeTextExtent = HRESULT (*)(HTHEME theme, HDC dc, int part, int state, const char16_t* text,
                                        int charCount, std::uint32_t textFlags, const RECT* boundingRect,
                                        RECT* extentRect);
// Draws inside the drawing context's own clipping, further limited to clipRect when given.
using TDrawThemeBackground = HRESULT (*)(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                         const RECT* clipRect);
using TDrawThemeText = HRESULT (*)(HTHEME theme, HDC dc, int part, int state, const char16_t* text,
                                   int charCount, std::uint32_t textFlags, std::uint32_t textFlags2,
                                   const RECT* rect);
// Paints what the child's parent shows at the child's place into the child's drawing context; the
// whole child when rect is null.
using TDrawThemeParentBackground = HRESULT (*)(HWND child, HDC dc, const RECT* rect);

} // namespace uxtheme
