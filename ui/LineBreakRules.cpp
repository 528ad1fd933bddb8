/*
 * Copies a message one UTF-16 unit at a time, adding a word joiner between two neighbours wherever
 * the tests below forbid a line break.
 */
#include "LineBreakRules.h"

namespace dovrik {

namespace {

constexpr char16_t WordJoiner = u'\u2060';

bool isHiragana(QChar c)
{
    return c.unicode() >= u'\u3041' && c.unicode() <= u'\u309F';
}

// The characters JIS X 4051 keeps from the start of a line.
bool mayNotBeginALine(QChar c)
{
    static const QString marks = QStringLiteral(u"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー"
                                                u"、。，．・：；？！）」』】〕〉》］｝.,:;?!)]}");
    return marks.contains(c);
}

} // namespace

QString withJapaneseLineBreaks(const QString& text)
{
    QString joined;
    joined.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Checking i first keeps text[i - 1] in range and leaves the text's first character
        // without a joiner; "です。" gains two, one before "す" and one before "。".
        if (i > 0 && ((isHiragana(text[i - 1]) && isHiragana(text[i])) || mayNotBeginALine(text[i])))
            joined += QChar(WordJoiner);
        joined += text[i];
    }
    return joined;
}

} // namespace dovrik
