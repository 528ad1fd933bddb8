#include "ThemedGroupBox.h"

#include "SystemColors.h"
#include "ThemeLibrary.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QLabel>
#include <QPainter>

#include <optional>

namespace dovrik {

namespace {

constexpr int captionIndent = 8;
constexpr int captionGap = 8;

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

// The children that, as system controls, would ask their parent for the colour to draw on. Swatch
// panels fill themselves and are left alone.
bool asksForParentBackground(const QWidget& child)
{
    return (qobject_cast<const QAbstractButton*>(&child) || qobject_cast<const QLabel*>(&child)) &&
           !child.autoFillBackground();
}

} // namespace

ThemedGroupBox::ThemedGroupBox(const QString& caption, const ThemeLibrary& themeLibrary, QWidget* parent)
    : QGroupBox(caption, parent), themeLibrary_(themeLibrary)
{
}

ThemedGroupBox::~ThemedGroupBox() = default;

bool ThemedGroupBox::themed() const
{
    return theme_ && !isFlat() && themeLibrary_.active();
}

void ThemedGroupBox::openTheme()
{
    theme_.reset();
    theme_ = themeLibrary_.openTheme(this, QStringLiteral("BUTTON"));
}

bool ThemedGroupBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish: {
        // A Qt widget has no window of its own to create; it is polished once, before it is first
        // shown or painted, and that is where the box takes its theme data.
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
            themeLibrary_.drawParentBackground(*child, painter);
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
    const QString caption = title();
    const int gap = caption.isEmpty() ? 0 : captionGap;
    painter.setFont(font());

    const std::optional<QSize> digit = theme_->groupBoxTextSize(painter, *this, QStringLiteral("0"));
    if (!digit)
        return false;
    const int h = digit->height();
    const std::optional<QSize> extent = theme_->groupBoxTextSize(painter, *this, caption);
    if (!extent)
        return false;
    const int w = extent->width();

    const QRect frame(QPoint(0, h / 2 - 1), QPoint(width() - 2, height() - 2));
    const QRect captionBox(captionIndent, 0, w + gap, h);
    // The erase has already filled the box with the colour its parent would answer.

    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(captionBox));
    const bool framed = theme_->drawGroupBoxFrame(painter, *this, frame);
    painter.restore();
    if (!framed)
        return false;

    theme_->drawGroupBoxText(painter, *this, caption, captionBox);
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
