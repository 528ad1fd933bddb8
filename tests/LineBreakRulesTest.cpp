// Wrapped messages break their lines where the language lets them: Japanese never inside a run of
// hiragana ("ません") nor before a small kana or a closing mark, English only between words.
#include "LineBreakRules.h"
#include "OffscreenApplication.h"
#include "TableRows.h"

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

const auto* const application =
    testing::AddGlobalTestEnvironment(new OffscreenApplication<QGuiApplication>());

constexpr QChar WordJoiner(0x2060);

// The lines of text wrapped at word boundaries, as a word-wrapping label wraps it, within width.
QStringList linesOf(const QString& text, qreal width)
{
    QTextLayout layout(text, QFont(u"DejaVu Sans"_s, 10));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back(text.mid(line.textStart(), line.textLength()).remove(WordJoiner));
    }
    layout.endLayout();
    return lines;
}

bool isHiragana(QChar c)
{
    return c.unicode() >= 0x3041 && c.unicode() <= 0x309F;
}

struct BreakCase {
    const char* name;
    const char16_t* text;
    bool japanese;
};

const BreakCase breakCases[] = {
    {"FrameNotice", u"片目の画像 156 × 1100 ピクセルはフレーム 1920 × 1080 ピクセルに収まりません.", true},
    {"ImageInfo", u"7680 × 2160 ピクセル、3D画面用フレーム 3840×2160 サイドバイサイド (ハーフ)、5.3%", true},
    {"SmallKanaAndMarks", u"フレームに「ちょっと」収まらないっ。ショート・テキスト！", true},
    {"EnglishNotice",
     u"One eye's picture of 156 × 1100 pixels does not fit in a frame of 1920 × 1080 pixels.", false},
};

class LineBreakRulesTest : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakRulesTest, BreaksOnlyWhereTheLanguageAllows)
{
    const QString text = QString::fromUtf16(GetParam().text);
    const QString joined = withJapaneseLineBreaks(text);
    EXPECT_EQ(QString(joined).remove(WordJoiner), text);
    static const QString noStart = u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー、。」）！.,"_s;
    for (int width = 20; width <= 400; width += 7) {
        SCOPED_TRACE(width);
        const QStringList lines = linesOf(joined, width);
        EXPECT_EQ(lines.join(QString()), text);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QString& before = lines[i - 1];
            const QString& after = lines[i];
            if (before.isEmpty() || after.isEmpty())
                continue;
            const QChar last = before.back();
            const QChar first = after.front();
            if (GetParam().japanese) {
                EXPECT_FALSE(isHiragana(last) && isHiragana(first))
                    << before.toStdString() << " | " << after.toStdString();
                EXPECT_FALSE(noStart.contains(first)) << before.toStdString() << " | " << after.toStdString();
            } else {
                // A word too long for the width stands on its own line, whole.
                EXPECT_TRUE(last == u' ' || first == u' ')
                    << before.toStdString() << " | " << after.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LineBreakRulesTest, testing::ValuesIn(breakCases), RowName);

} // namespace
