/*
 * Places windows within the usable area of their screen, and beside another rectangle where
 * possible. The calculations work on frame rectangles, title bar and borders included, whereas Qt
 * sizes a window by its client area. keepOnScreen therefore adds the frame's margins first, lets
 * fitFrame or fitFrameBeside choose a rectangle, and takes the margins off again before resizing.
 */
#include "ScreenFit.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace dovrik {

namespace {

// Moves the span [start, start + length) into [low, high), keeping start at low when it cannot fit.
int fitSpan(int start, int length, int low, int high)
{
    // In [0, 1920), a span of 400 starting at 1800 moves to 1520. One of 2000 gives -80, which the
    // outer max raises to 0, so its beginning stays in sight.
    return std::max(low, std::min(start, high - length));
}

QMargins frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Equal rectangles mean that Qt reports no frame, as before a window is first shown; the
    // style's measures then serve as an estimate.
    if (frame != client)
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {border, titleBar + border, border, border};
}

} // namespace

QRect fitFrame(QRect frame, const QRect& available, bool shrinkable, const QSize& minimum)
{
    if (available.isEmpty())
        return frame;
    // The size is settled before the position, which depends on it. The minimum wins over the
    // available room: a width of 1000 with 800 available and a minimum of 900 becomes 900, and the
    // frame then starts at the left edge and runs over the right.
    if (shrinkable) {
        frame.setWidth(std::max(std::min(frame.width(), available.width()), minimum.width()));
        frame.setHeight(std::max(std::min(frame.height(), available.height()), minimum.height()));
    }
    frame.moveTo(fitSpan(frame.left(), frame.width(), available.left(), available.left() + available.width()),
                 fitSpan(frame.top(), frame.height(), available.top(), available.top() + available.height()));
    return frame;
}

QRect fitFrameBeside(QRect frame, const QRect& available, const QRect& occupied, const QSize& minimum)
{
    const QRect anywhere = fitFrame(frame, available, true, minimum);
    if (occupied.isEmpty() || !anywhere.intersects(occupied))
        return anywhere;
    // The strips right of, left of, below and above the occupied rectangle. QRect's right() and
    // bottom() are inclusive, hence the steps of one: left 100 and width 500 give right() 599, so
    // the right strip starts at 600.
    const QRect beside[] = {
        QRect(QPoint(occupied.right() + 1, available.top()), available.bottomRight()),
        QRect(available.topLeft(), QPoint(occupied.left() - 1, available.bottom())),
        QRect(QPoint(available.left(), occupied.bottom() + 1), available.bottomRight()),
        QRect(available.topLeft(), QPoint(available.right(), occupied.top() - 1)),
    };
    std::optional<QRect> best;
    for (const QRect& part : beside) {
        const QRect area = part & available;
        if (area.width() < minimum.width() || area.height() < minimum.height() || area.isEmpty())
            continue;
        const QRect placed = fitFrame(frame, area, true, minimum);
        const auto size = [](const QRect& rect) { return std::int64_t{rect.width()} * rect.height(); };
        // The largest placed frame wins, not the largest strip; on a tie the earlier strip stays,
        // so the right side is preferred when the frame fits there unshrunk.
        if (!best || size(placed) > size(*best))
            best = placed;
    }
    // When no strip holds the minimum size, the frame stays on screen and overlaps the occupied
    // rectangle.
    return best.value_or(anywhere);
}

int roomForHeight(const QWidget& window, const QRect& available)
{
    const QMargins margins = frameMargins(window);
    return available.height() - margins.top() - margins.bottom();
}

void keepOnScreen(QWidget& window, const QRect& keepClear)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins margins = frameMargins(window);
    const QSize frameExtra(margins.left() + margins.right(), margins.top() + margins.bottom());
    // QWidget::pos() of a window is its frame's corner; size() is its client area's.
    const QRect frame(window.pos(), window.size() + frameExtra);
    // A window whose minimum and maximum sizes are equal has a fixed size, so it is only moved,
    // and keepClear is not considered for it.
    const bool shrinkable = window.minimumSize() != window.maximumSize();
    const QSize minimum = window.minimumSizeHint() + frameExtra;
    const QRect fitted = shrinkable ? fitFrameBeside(frame, screen->availableGeometry(), keepClear, minimum)
                                    : fitFrame(frame, screen->availableGeometry(), false, minimum);
    if (fitted.size() != frame.size())
        window.resize(fitted.size() - frameExtra);
    if (fitted.topLeft() != frame.topLeft())
        window.move(fitted.topLeft());
}

} // namespace dovrik
