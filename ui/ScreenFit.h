// Where a top-level window goes on a screen too small for its designed place: its frame is moved
// (and, for a window the user may resize, shrunk, also to leave another window clear) into the
// screen's available area, so that its title bar, buttons and scroll bars stay in reach. A window
// that fits keeps its place.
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

// Where a shrinkable frame goes so as to leave occupied (another window's frame) clear: fitFrame's
// place when that does not overlap occupied; else fitted into the largest part of available beside
// occupied (right of it, left, below or above) that holds at least minimum, shrunk as needed; else,
// with no such part, fitFrame's place over it.
QRect fitFrameBeside(QRect frame, const QRect& available, const QRect& occupied, const QSize& minimum = {});

// The height a window's client area may have on available, its frame's title bar and borders taken
// off.
int roomForHeight(const QWidget& window, const QRect& available);

// Fits the window, before it is shown, into the available area of its screen, beside keepClear (a
// frame, or an empty rectangle for none) where it can be shrunk to fit there. Before the first
// showing the window system has not told the frame's size; the style's title bar and frame stand in.
void keepOnScreen(QWidget& window, const QRect& keepClear = {});

} // namespace dovrik
