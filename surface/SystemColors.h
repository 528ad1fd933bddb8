// Turning TColor values into the colours Qt paints with. System colours are looked up in the
// application palette at every call, so a theme change reaches the next fill or character.
#pragma once

#include "Color.h"

#include <QColor>

namespace dovrik {

// The colour that color stands for at this moment. A system colour index without a counterpart
// paints black, as Windows reports it for such an index. Any other value is read from its low 24
// bits as $BBGGRR, which makes clNone white and clDefault black.
QColor resolveColor(TColor color);

} // namespace dovrik
