/*
 * Brings a window's frame into its screen's available area. keepOnScreen adds the frame's margins
 * to the client size, has fitFrame compute the target in frame coordinates, and takes the margins
 * off again to resize. Size is settled before position, since where the frame can go depends on
 * how large it ends up.
 */
#include "ScreenFit.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace dovrik {

namespace {

// Moves the span [start, start + length) into [low, high), keeping start at low when it cannot fit.
int fitSpan(int start, int length, int low, int high)
{
    // The outer max lets low win. In [0, 1000), start 900 with length 300 gives 700; with length
    // 1200 it gives min(900, -200), raised to 0.
    return std::max(low, std::min(start, high - length));
}

QMargins frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    // Equal rectangles mean no frame is known yet, so the style's metrics below are used.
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
    if (shrinkable) {
        // The minimum is applied last, so the result can still be larger than available.
        frame.setWidth(std::max(std::min(frame.width(), available.width()), minimum.width()));
        frame.setHeight(std::max(std::min(frame.height(), available.height()), minimum.height()));
    }
    // Left plus width, as QRect::right() is one less than the end fitSpan expects.
    frame.moveTo(fitSpan(frame.left(), frame.width(), available.left(), available.left() + available.width()),
                 fitSpan(frame.top(), frame.height(), available.top(), available.top() + available.height()));
    return frame;
}

void keepOnScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QMargins margins = frameMargins(window);
    const QSize frameExtra(margins.left() + margins.right(), margins.top() + margins.bottom());
    // QWidget::pos() of a window is its frame's corner; size() is its client area's.
    const QRect frame(window.pos(), window.size() + frameExtra);
    // Equal minimum and maximum sizes mark a window of fixed size, which is only moved.
    const bool shrinkable = window.minimumSize() != window.maximumSize();
    const QRect fitted =
        fitFrame(frame, screen->availableGeometry(), shrinkable, window.minimumSizeHint() + frameExtra);
    if (fitted.size() != frame.size())
        window.resize(fitted.size() - frameExtra);
    if (fitted.topLeft() != frame.topLeft())
        window.move(fitted.topLeft());
}

} // namespace dovrik
