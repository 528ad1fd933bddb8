// The screen's pixels per inch, and the scaling of the windows' designed sizes to it: the window
// font grows with the pixels per inch, and positions and sizes grow with the window font.
#pragma once

#include "FontDescription.h"

#include <QFont>

#include <cstdint>

namespace dovrik {

// In device pixels, which the preview shows one image pixel on each, so that a font size in points
// gives the rendered text its true size on this screen. Read once, when first asked, from the
// primary screen; 96 when there is no screen to ask.
std::int32_t screenPixelsPerInch();

// A length designed for 96 pixels per inch and a 12-pixel window font, on this screen, in
// device-independent pixels.
int scalePixels(int designed);

// A font of the windows' design ("ＭＳ Ｐゴシック", 12 pixels at 96 pixels per inch), scaled, in
// device-independent pixels.
FontDescription scaledWindowFont(const char* name = "ＭＳ Ｐゴシック", std::int32_t designedHeight = -12);

// The windows' own font as Qt draws it.
QFont windowFont();

// The render font, whose height counts device pixels, as a window shows it (the font swatch, the
// font dialog's sample): as tall on the screen as in the preview.
QFont shownRenderFont(const FontDescription& font);

} // namespace dovrik
