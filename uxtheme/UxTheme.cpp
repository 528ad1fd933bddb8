// Dovrik's visual-styles library, drawn with Qt's style engine. It is built as a module beside the
// executable and opened by name, so the program also runs without it; it exports the eight functions
// that the themed group box calls and nothing else.
#include "UxTheme.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <type_traits>

// Draws and measures a group box's frame, caption and backdrop through the application's current
// Qt style, behind C entry points. OpenThemeData gives out a handle only while a visual style is
// active; the drawing and measuring calls for the frame and caption need it, and CloseThemeData
// ends it. Those calls check their arguments, translate the platform-style rectangles, text and
// flags into Qt's, and paint with the painter inside the caller's drawing context. The parent
// background needs no handle, only a child widget that has a parent.
#define UXTHEME_API extern "C" __attribute__((visibility("default")))

namespace uxtheme {

struct ThemeData {
    // A guarded pointer turns null when the widget is destroyed, so a handle may outlive its
    // window; PaletteFor then falls back to the application's palette.
    QPointer<QWidget> Window;
};

namespace {

bool StyleActive()
{
    // A widget style exists only with a QApplication. The cast also yields null when there is no
    // application object or only a core or GUI one, and the answer is then no.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    // Qt's "Windows" style is the classic look; every other style is a visual style.
    return QApplication::style()->name().compare(u"windows", Qt::CaseInsensitive) != 0;
}

bool KnownGroupBoxState(int state)
{
    return state == GBS_NORMAL || state == GBS_DISABLED;
}

QRect ToQRect(const RECT& rect)
{
    // Width and height are plain differences because right and bottom are exclusive: {10, 20, 110,
    // 70} becomes 100 by 50 at (10, 20). QRect's own right() would then say 109, so the edges must
    // not be copied across directly.
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QString TextOf(const char16_t* text, int charCount)
{
    // Any negative count, not just -1, reads up to the terminating zero.
    return QString::fromUtf16(text, charCount < 0 ? -1 : charCount);
}

// Only the flags that Dovrik passes are understood; everything else is drawn from the top left.
int QtTextFlags(std::uint32_t textFlags)
{
    // The bits must be translated, not passed through: DT_SINGLELINE is 0x20, which Qt reads as
    // AlignTop, and DT_CENTER is 0x01, which Qt reads as AlignLeft.
    int flags = Qt::AlignTop;
    flags |= (textFlags & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (textFlags & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    return flags;
}

QPalette PaletteFor(HTHEME theme, HDC dc, int state)
{
    // The widget being painted comes first, then the window the handle was opened for, then the
    // application.
    QPalette palette = dc->Widget      ? dc->Widget->palette()
                       : theme->Window ? theme->Window->palette()
                                       : QApplication::palette();
    palette.setCurrentColorGroup(state == GBS_DISABLED ? QPalette::Disabled : QPalette::Active);
    return palette;
}

QStyleOptionFrame GroupFrameOption(HTHEME theme, HDC dc, int state, const QRect& rect)
{
    QStyleOptionFrame option;
    if (QWidget* widget = dc->Widget ? dc->Widget : theme->Window.data())
        option.initFrom(widget);
    // Palette, enabled state and rectangle are set after initFrom, which fills all three from the
    // widget and would overwrite them. The requested state thus wins over the widget's own.
    option.palette = PaletteFor(theme, dc, state);
    option.state.setFlag(QStyle::State_Enabled, state != GBS_DISABLED);
    option.rect = rect;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    return option;
}

// Some styles (Fusion) leave room for a title above the group frame they draw. Here the caller has
// placed the frame itself, so that room is found by drawing the frame once on a scratch image.
int RoomAboveFrame(const QStyle& style, QStyleOptionFrame option)
{
    // Returns the first row holding a pixel that is not fully transparent, or 0 if the style draws
    // nothing. The option is a copy, so the caller's rectangle stays as it was.
    QImage scratch(32, 128, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    option.rect = scratch.rect();
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&scratch);
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
    }
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x)
            if (qAlpha(row[x]) != 0)
                return y;
    }
    return 0;
}

} // namespace

UXTHEME_API HTHEME OpenThemeData(HWND window, const char16_t* classList)
{
    if (!classList || !StyleActive())
        return nullptr;
    // The class list is separated by semicolons, and one match is enough: "Window; Button"
    // succeeds on its second name. The caller owns the new handle and releases it with
    // CloseThemeData.
    for (const QString& name : QString::fromUtf16(classList).split(u';'))
        if (name.trimmed().compare(u"BUTTON", Qt::CaseInsensitive) == 0)
            return new ThemeData{window};
    return nullptr;
}

UXTHEME_API HRESULT CloseThemeData(HTHEME theme)
{
    if (!theme)
        return E_INVALIDARG;
    delete theme;
    return S_OK;
}

UXTHEME_API int IsThemeActive()
{
    return StyleActive() ? 1 : 0;
}

UXTHEME_API int IsAppThemed()
{
    return StyleActive() ? 1 : 0;
}

UXTHEME_API HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int, int, const char16_t* text, int charCount,
                                       std::uint32_t textFlags, const RECT* boundingRect, RECT* extentRect)
{
    if (!theme || !dc || !dc->Painter || !text || !extentRect)
        return E_INVALIDARG;
    // Measures with the painter's current font, so the caller must set the font before asking.
    const QFontMetrics metrics = dc->Painter->fontMetrics();
    const QString measured = TextOf(text, charCount);
    const QSize size = (textFlags & DT_SINGLELINE)
                           ? QSize(metrics.horizontalAdvance(measured), metrics.height())
                           : metrics.boundingRect(QRect(), QtTextFlags(textFlags), measured).size();
    // Only the top left corner of the bounding rectangle counts; its width neither wraps nor
    // limits the text. From (5, 3), a text 40 by 15 gives {5, 3, 45, 18}.
    const int left = boundingRect ? boundingRect->left : 0;
    const int top = boundingRect ? boundingRect->top : 0;
    *extentRect = RECT{left, top, left + size.width(), top + size.height()};
    return S_OK;
}

UXTHEME_API HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                        const RECT* clipRect)
{
    if (!theme || !dc || !dc->Painter || !rect || part != BP_GROUPBOX || !KnownGroupBoxState(state))
        return E_INVALIDARG;
    const QStyle& style = *QApplication::style();
    QStyleOptionFrame option = GroupFrameOption(theme, dc, state, ToQRect(*rect));
    // Moves only the top edge up and leaves the bottom in place. With a top of 20 and a room of 17
    // the style gets a top of 3, and its visible frame starts at 20 again.
    option.rect.setTop(option.rect.top() - RoomAboveFrame(style, option));

    QPainter& painter = *dc->Painter;
    // Saving and restoring keeps the narrower clip from leaking into the caller's later painting.
    painter.save();
    if (clipRect)
        painter.setClipRect(ToQRect(*clipRect), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, nullptr);
    painter.restore();
    return S_OK;
}

UXTHEME_API HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, const char16_t* text,
                                  int charCount, std::uint32_t textFlags, std::uint32_t, const RECT* rect)
{
    if (!theme || !dc || !dc->Painter || !text || !rect || part != BP_GROUPBOX || !KnownGroupBoxState(state))
        return E_INVALIDARG;
    QApplication::style()->drawItemText(dc->Painter, ToQRect(*rect), QtTextFlags(textFlags),
                                        PaletteFor(theme, dc, state), state != GBS_DISABLED,
                                        TextOf(text, charCount), QPalette::WindowText);
    return S_OK;
}

UXTHEME_API HRESULT DrawThemeParentBackground(HWND child, HDC dc, const RECT* rect)
{
    if (!child || !dc || !dc->Painter || !child->parentWidget())
        return E_INVALIDARG;
    const QRect area = rect ? ToQRect(*rect) : child->rect();
    if (area.isEmpty())
        return S_OK;
    // The picture is made in device pixels: an area of 100 by 20 at ratio 1.5 needs 150 by 30.
    // Setting the ratio on it makes it draw at 100 by 20 again, without blur or enlargement.
    const qreal ratio = child->devicePixelRatioF();
    QPixmap picture(area.size() * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so whatever the parent leaves unpainted must start out
    // transparent.
    picture.fill(Qt::transparent);
    // Only the parent's own painting: its other children are not behind this one.
    child->parentWidget()->render(&picture, QPoint(), QRegion(area.translated(child->pos())),
                                  QWidget::DrawWindowBackground);
    dc->Painter->drawPixmap(area.topLeft(), picture);
    return S_OK;
}

// Exported C names carry no parameter types, so a lookup by name cannot notice a changed
// signature. These checks stop the build when a function and its pointer type in the header drift
// apart.
static_assert(std::is_same_v<decltype(&OpenThemeData), TOpenThemeData>);
static_assert(std::is_same_v<decltype(&CloseThemeData), TCloseThemeData>);
static_assert(std::is_same_v<decltype(&IsThemeActive), TIsThemeActive>);
static_assert(std::is_same_v<decltype(&IsAppThemed), TIsAppThemed>);
static_assert(std::is_same_v<decltype(&GetThemeTextExtent), TGetThemeTextExtent>);
static_assert(std::is_same_v<decltype(&DrawThemeBackground), TDrawThemeBackground>);
static_assert(std::is_same_v<decltype(&DrawThemeText), TDrawThemeText>);
static_assert(std::is_same_v<decltype(&DrawThemeParentBackground), TDrawThemeParentBackground>);

} // namespace uxtheme
