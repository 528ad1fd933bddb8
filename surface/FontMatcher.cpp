#include "FontMatcher.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dovrik {

namespace {

constexpr int DefaultPixelSize = 16;

struct FaceSubstitute {
    std::vector<const char*> windowsNames;
    std::vector<const char*> families;
};

const std::vector<const char*> JapaneseGothic = {"IPAGothic", "Noto Sans CJK JP", "VL Gothic", "TakaoGothic"};

const FaceSubstitute FaceSubstitutes[] = {
    {{"ＭＳ ゴシック", "MS Gothic"}, JapaneseGothic},
    {{"ＭＳ Ｐゴシック", "MS PGothic", "MS UI Gothic", "メイリオ", "Meiryo"},
     {"IPAPGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"}},
    {{"ＭＳ 明朝", "MS Mincho"}, {"IPAMincho", "Noto Serif CJK JP", "TakaoMincho"}},
    {{"ＭＳ Ｐ明朝", "MS PMincho"}, {"IPAPMincho", "Noto Serif CJK JP", "TakaoPMincho"}},
    {{"游ゴシック", "Yu Gothic"}, {"IPAPGothic", "Noto Sans CJK JP"}},
    {{"游明朝", "Yu Mincho"}, {"IPAPMincho", "Noto Serif CJK JP"}},
};

void appendFamilies(QStringList& list, const std::vector<const char*>& families)
{
    for (const char* family : families) {
        const QString name = QString::fromUtf8(family);
        if (!list.contains(name))
            list.append(name);
    }
}

int cellHeightAt(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// Cell height grows with the pixel size, so a binary search finds the largest fitting size. The
// upper bound allows for faces whose cell is smaller than their em.
int pixelSizeForCellHeight(const QFont& font, std::int32_t cellHeight)
{
    int low = 1;
    int high = static_cast<int>(std::min<std::int64_t>(std::int64_t{cellHeight} * 2, MaxFontPixelSize));
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (cellHeightAt(font, middle) <= cellHeight)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

QStringList familiesFor(const std::string& name, std::uint8_t charset)
{
    const QString requested = QString::fromStdString(name).trimmed();
    QStringList families;
    for (const FaceSubstitute& substitute : FaceSubstitutes) {
        for (const char* windowsName : substitute.windowsNames) {
            if (requested.compare(QString::fromUtf8(windowsName), Qt::CaseInsensitive) == 0) {
                appendFamilies(families, substitute.families);
                return families;
            }
        }
    }
    if (!requested.isEmpty())
        families.append(requested);
    if (charset == ShiftJisCharset || families.isEmpty())
        appendFamilies(families, JapaneseGothic);
    return families;
}

QFont matchFont(const FontDescription& description, FontTarget target)
{
    QFont font;
    if (target == FontTarget::Image) {
        // Left to itself, Qt turns hinting off on a scaled screen and otherwise takes hinting,
        // antialiasing and subpixel order from fontconfig or the desktop's Xft settings. Slight
        // hinting is what fontconfig gives by default on an unscaled screen, so images stay as they
        // were there; glyph edges are grey, never coloured for one screen's subpixel order.
        font.setHintingPreference(QFont::PreferVerticalHinting);
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
    }
    font.setFamilies(familiesFor(description.name, description.charset));
    font.setWeight(description.style.test(FontStyle::Bold) ? QFont::Bold : QFont::Normal);
    font.setItalic(description.style.test(FontStyle::Italic));
    font.setUnderline(description.style.test(FontStyle::Underline));
    font.setStrikeOut(description.style.test(FontStyle::StrikeOut));
    font.setFixedPitch(description.pitch == FontPitch::Fixed);

    const std::int32_t height = description.height;
    if (height < 0)
        font.setPixelSize(static_cast<int>(std::min<std::int64_t>(-std::int64_t{height}, MaxFontPixelSize)));
    else if (height > 0)
        font.setPixelSize(pixelSizeForCellHeight(font, height));
    else
        font.setPixelSize(DefaultPixelSize);
    return font;
}

} // namespace dovrik
