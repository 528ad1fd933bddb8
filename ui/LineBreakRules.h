// Where a wrapped message may break its lines: the toolkit breaks Japanese between any two
// characters, which splits words of kana ("ません" as "ませ" and "ん") and starts lines with a small
// kana or a closing mark. English it breaks between words already.
#pragma once

#include <QString>

namespace dovrik {

// The text with a word joiner (U+2060, which the toolkit's line breaking honours and no one sees)
// wherever a Japanese line may not break: inside a run of hiragana, which holds the endings and
// particles that belong to the word before them, and before a character that may not begin a line
// (the small kana, the long vowel mark, closing brackets and punctuation).
QString withJapaneseLineBreaks(const QString& text);

} // namespace dovrik
