// Turning Color values into the colours Qt paints with. System colours are looked up in the
// application palette at every call, so a theme change reaches the next fill or character.
#pragma once

#include "Color.h"

#include <QColor>

namespace dovrik {

// The colour that color stands for at this moment. A colour that the settings file held as neither
// RGB nor a system colour paints as its low 24 bits (Color::fileValue), which makes the file's
// clNone white and clDefault black.
QColor resolveColor(Color color);
// A system colour index without a counterpart paints black, as Windows reports it for such an index.
QColor resolveColor(SystemColor color);

// Qt makes the application's palette when it is first asked for, which two threads must not do at
// once. Called in the application's thread before other threads paint.
void prepareSystemColors();

} // namespace dovrik
