// Where a top-level window goes on a screen too small for its designed place: its frame is moved
// (and, for a window the user may resize, shrunk) into the screen's available area, so that its
// title bar, buttons and scroll bars stay in reach. A window that fits keeps its place.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace dovrik {

// The frame rectangle within available: shrunk towards available's size (never below minimum) when
// shrinkable, then moved as little as needed to lie inside it; a frame larger than available keeps
// its top-left corner on available's, where the title bar is.
QRect fitFrame(QRect frame, const QRect& available, bool shrinkable, const QSize& minimum = {});

// Fits the window, before it is shown, into the available area of its screen. Before the first
// showing the window system has not told the frame's size; the style's title bar and frame stand in.
void keepOnScreen(QWidget& window);

} // namespace dovrik
