// The program's icon: two offset copies of one letter, as the eyes see a stereo pair. One drawing
// serves the window icon and the icon files installed for the desktop.
#pragma once

#include <QIcon>
#include <QImage>

class QPainter;

namespace dovrik {

// Paints the icon into the square (0, 0, size, size). The letters are filled outlines, so that a
// vector device records shapes that look the same without the font.
void paintAppIcon(QPainter& painter, int size);

// The icon at size × size pixels on a transparent ground.
QImage appIconImage(int size);

// The window icon, at the sizes window systems ask for.
QIcon dovrikIcon();

} // namespace dovrik
