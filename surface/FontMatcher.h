// Matching a font description to installed faces with Qt. The settings name Windows faces
// ("ＭＳ ゴシック" by default), which Linux does not have under those names.
#pragma once

#include "FontDescription.h"

#include <QFont>
#include <QStringList>

#include <string>

namespace dovrik {

// Qt's font metrics overflow a little above 16000 pixels; larger heights are drawn at this size.
inline constexpr int MaxFontPixelSize = 8192;

// The families to try for a face name, best first. A Windows Japanese face becomes its usual
// free counterparts, since fontconfig would otherwise substitute a Latin face whose letters are not
// half the em wide. Under SHIFTJIS_CHARSET a Japanese gothic follows any other face, so that kana
// and kanji missing from it still come from a Japanese face.
QStringList familiesFor(const std::string& name, std::uint8_t charset);

// The QFont a description asks for: Height negative is the em height in pixels, positive the cell
// height (the largest size whose ascent plus descent does not exceed it), 0 the 16 pixels of 12
// points at 96 pixels per inch.
QFont matchFont(const FontDescription& font);

} // namespace dovrik
