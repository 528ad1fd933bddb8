// The program's icon: two offset copies of one glyph, as the eyes see a stereo pair.
#pragma once

#include <QIcon>

namespace dovrik {

QIcon dovrikIcon();

} // namespace dovrik
