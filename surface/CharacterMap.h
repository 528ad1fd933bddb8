// A face's own character map, read from its "cmap" table. Qt tells which glyph a code point takes
// only with its stand-ins mixed in (a face without a tab gets its space for one), and a character
// that the face lacks must show the face's missing glyph. Reads bytes only; any table, however short
// or broken, gives an answer without reading past its end.
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace dovrik {

// The glyph that the table's Unicode subtables of formats 4 and 12 (those that Unicode faces carry)
// give the code point; 0, the missing glyph, when none does.
quint32 glyphInCharacterMap(QByteArrayView cmap, char32_t ch);

} // namespace dovrik
