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
// half the em wide. Under ShiftJisCharset a Japanese gothic follows any other face, so that kana
// and kanji missing from it still come from a Japanese face.
QStringList familiesFor(const std::string& name, std::uint8_t charset);

// What a font is for. An image is a file the user publishes: the same text, settings and pixels per
// inch give the same pixels on any screen, so its glyphs do not follow the screen's scale or the
// desktop's font settings as the windows' text does.
enum class FontTarget { Image, Screen };

// The QFont a description asks for: Height negative is the em height in pixels, positive the cell
// height (the largest size whose ascent plus descent does not exceed it), 0 the 16 pixels of 12
// points at 96 pixels per inch.
QFont matchFont(const FontDescription& font, FontTarget target = FontTarget::Image);

} // namespace dovrik
