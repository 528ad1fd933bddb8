// The screen's pixels per inch, and the scaling of the windows' designed sizes to it: the window
// font grows with the pixels per inch, and positions and sizes grow with the window font.
#pragma once

#include "render/FontDescription.h"

#include <QFont>

#include <cstdint>

// Read once, when first asked; 96 when there is no screen to ask.
std::int32_t ScreenPixelsPerInch();

// A length designed for 96 pixels per inch and a 12-pixel window font, on this screen.
int ScalePixels(int designed);

// A font of the windows' design ("ＭＳ Ｐゴシック", 12 pixels at 96 pixels per inch), scaled.
FontDescription ScaledWindowFont(const char* name = "ＭＳ Ｐゴシック", std::int32_t designedHeight = -12);

// The windows' own font as Qt draws it.
QFont WindowFont();
