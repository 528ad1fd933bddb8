#include "ThemedGroupBox.h"

#include "SystemColors.h"
#include "ThemeLibrary.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QLabel>
#include <QPainter>

#include <string>

namespace dovrik {

namespace {

constexpr char16_t themeClass[] = u"BUTTON";
constexpr std::uint32_t captionFlags = uxtheme::DT_SINGLELINE | uxtheme::DT_CENTER;
constexpr int captionIndent = 8;
constexpr int captionGap = 8;

// A library that lacks one of these is no use to the box: it draws the classic way.
bool groupBoxFunctionsLoaded()
{
    return themeLibraryLoaded() && OpenThemeData && CloseThemeData && IsThemeActive && IsAppThemed &&
           GetThemeTextExtent && DrawThemeBackground && DrawThemeText && DrawThemeParentBackground;
}

// A one-pixel frame along the inside of the rectangle whose right and bottom lie just outside it.
void frameRect(QPainter& painter, int left, int top, int right, int bottom, const QColor& color)
{
    if (left >= right || top >= bottom)
        return;
    painter.fillRect(left, top, right - left, 1, color);
    painter.fillRect(left, bottom - 1, right - left, 1, color);
    painter.fillRect(left, top, 1, bottom - top, color);
    painter.fillRect(right - 1, top, 1, bottom - top, color);
}

QRect toQRect(const uxtheme::RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// The children that, as system controls, would ask their parent for the colour to draw on. Swatch
// panels fill themselves and are left alone.
bool asksForParentBackground(const QWidget& child)
{
    return (qobject_cast<const QAbstractButton*>(&child) || qobject_cast<const QLabel*>(&child)) &&
           !child.autoFillBackground();
}

} // namespace

ThemedGroupBox::ThemedGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent)
{
}

ThemedGroupBox::~ThemedGroupBox()
{
    closeTheme();
}

bool ThemedGroupBox::themed() const
{
    return groupBoxFunctionsLoaded() && theme_ && !isFlat() && IsThemeActive() && IsAppThemed();
}

void ThemedGroupBox::openTheme()
{
    closeTheme();
    if (groupBoxFunctionsLoaded())
        theme_ = OpenThemeData(this, themeClass);
}

void ThemedGroupBox::closeTheme()
{
    if (themeLibraryLoaded() && theme_ && CloseThemeData)
        CloseThemeData(theme_);
    theme_ = nullptr;
}

bool ThemedGroupBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish: {
        // A Qt widget has no window of its own to create; it is polished once, before it is first
        // shown or painted, and that is where the box takes its theme handle.
        const bool handled = QGroupBox::event(event);
        openTheme();
        return handled;
    }
    case QEvent::StyleChange:
        // A new style may bring a visual style where there was none, or take it away. QGroupBox still
        // sees the change, to lay its contents out for the new style.
        openTheme();
        break;
    default:
        break;
    }
    return QGroupBox::event(event);
}

void ThemedGroupBox::childEvent(QChildEvent* event)
{
    if (event->child()->isWidgetType()) {
        if (event->added())
            event->child()->installEventFilter(this);
        else if (event->removed())
            event->child()->removeEventFilter(this);
    }
    QGroupBox::childEvent(event);
}

bool ThemedGroupBox::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the child paints itself, as a system control's colour request would.
    if (event->type() == QEvent::Paint && watched->parent() == this) {
        auto* child = static_cast<QWidget*>(watched);
        if (asksForParentBackground(*child) && themed()) {
            QPainter painter(child);
            uxtheme::ThemeDrawingContext dc{&painter, child};
            DrawThemeParentBackground(child, &dc, nullptr);
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void ThemedGroupBox::eraseBackground(QPainter& painter) const
{
    // Themed, the box would ask its parent for a brush; the main window answers with the box's own
    // colour, which is what the classic erase fills with too.
    painter.fillRect(rect(), resolveColor(SystemColor::ButtonFace));
}

void ThemedGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    eraseBackground(painter);
    if (!themed() || !parentWidget() || !paintThemed(painter))
        paintClassic(painter);
}

bool ThemedGroupBox::paintThemed(QPainter& painter)
{
    const std::u16string caption = title().toStdU16String();
    const int gap = caption.empty() ? 0 : captionGap;
    const int state = isEnabled() ? uxtheme::GBS_NORMAL : uxtheme::GBS_DISABLED;
    painter.setFont(font());
    uxtheme::ThemeDrawingContext dc{&painter, this};

    uxtheme::RECT extent{};
    if (GetThemeTextExtent(theme_, &dc, uxtheme::BP_GROUPBOX, state, u"0", -1, captionFlags, nullptr,
                           &extent) != uxtheme::S_OK)
        return false;
    const int h = extent.bottom;
    if (GetThemeTextExtent(theme_, &dc, uxtheme::BP_GROUPBOX, state, caption.c_str(), -1, captionFlags,
                           nullptr, &extent) != uxtheme::S_OK)
        return false;
    const int w = extent.right;

    const uxtheme::RECT frame{0, h / 2 - 1, width() - 1, height() - 1};
    const uxtheme::RECT captionBox{captionIndent, 0, captionIndent + w + gap, h};
    // The erase has already filled the box with the colour its parent would answer.

    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(toQRect(captionBox)));
    const uxtheme::HRESULT framed =
        DrawThemeBackground(theme_, &dc, uxtheme::BP_GROUPBOX, state, &frame, nullptr);
    painter.restore();
    if (framed != uxtheme::S_OK)
        return false;

    DrawThemeText(theme_, &dc, uxtheme::BP_GROUPBOX, state, caption.c_str(), -1, captionFlags, 0,
                  &captionBox);
    return true;
}

void ThemedGroupBox::paintClassic(QPainter& painter) const
{
    painter.setFont(font());
    const int h = painter.fontMetrics().height();
    const int top = h / 2 - 1;
    if (!isFlat()) {
        frameRect(painter, 1, top + 1, width(), height(), resolveColor(SystemColor::ButtonHighlight));
        frameRect(painter, 0, top, width() - 1, height() - 1, resolveColor(SystemColor::ButtonShadow));
    } else {
        frameRect(painter, 0, top, width(), height(), resolveColor(SystemColor::WindowFrame));
    }
    const QString caption = title();
    if (caption.isEmpty())
        return;
    const QRect captionRect(captionIndent, 0, painter.fontMetrics().horizontalAdvance(caption), h);
    painter.fillRect(captionRect, resolveColor(SystemColor::ButtonFace));
    painter.setPen(resolveColor(SystemColor::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

} // namespace dovrik
