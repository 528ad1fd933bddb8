// The windows in the user's language: the texts as they stand in the source, Japanese, for a
// Japanese user, the C locale or no language set; English for everyone else; --lang for one run,
// whatever the settings. Each case is a run of its own, since a process reads its language settings
// once.
#include "ChildApplication.h"
#include "FontPicker.h"
#include "QStringPrinter.h"
#include "ScriptedDialogs.h"
#include "SystemReasons.h"
#include "TableRows.h"
#include "ThemeLibrary.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

// Every text of window and its children that is the program's own words: not the data it shows
// (font names, the font's sample, the user's text), whose names are skipped.
QStringList textsOf(const QWidget& window, const QStringList& dataNames = {})
{
    // findChildren yields descendants and never the window itself, so the title has to be taken
    // here.
    QStringList texts{window.windowTitle()};
    // The search is recursive and asks for QObject rather than QWidget, because a QAction is no
    // widget and would be missed. The result is one flat list, so skipping an object below does
    // not skip its children.
    for (const QObject* object : window.findChildren<QObject*>()) {
        if (dataNames.contains(object->objectName()))
            continue;
        // The first matching type decides which text is read. Check boxes, tool buttons and push
        // buttons all arrive through QAbstractButton. Texts are taken as set, so a mnemonic's "&"
        // stays in them and expected texts have to spell it.
        if (const auto* label = qobject_cast<const QLabel*>(object))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(object))
            texts << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(object))
            texts << group->title();
        else if (const auto* action = qobject_cast<const QAction*>(object))
            texts << action->text();
        else if (const auto* combo = qobject_cast<const QComboBox*>(object))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (const auto* list = qobject_cast<const QListWidget*>(object))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        // This stands outside the chain, since a widget that gave its text above may have a
        // tooltip as well. Actions are left out: Qt derives an action's tooltip from its text when
        // none is set, which would only repeat that text.
        if (const auto* widget = qobject_cast<const QWidget*>(object))
            texts << widget->toolTip();
    }
    // Separators, icon-only buttons and widgets without a tooltip all give empty strings. A null
    // QString equals an empty one, so this drops both kinds, and the expected lists need no
    // entries for them.
    texts.removeAll(QString());
    return texts;
}

// One character in the ranges below is enough: CJK punctuation and kana, the common ideographs,
// and the full-width and half-width forms. "保存" counts, its first character being U+4FDD.
// "Export…" and "1920×1080" do not, as U+2026 and U+00D7 lie outside the ranges.
bool hasJapanese(const QString& text)
{
    for (const QChar c : text)
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x30FF) ||
            (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) ||
            (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF))
            return true;
    return false;
}

// Returns the texts themselves instead of a yes or no, so that a failed comparison with an empty
// list shows which ones are in the wrong language.
QStringList japaneseAmong(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts)
        if (hasJapanese(text))
            found << text;
    return found;
}

// Takes its list by value and sorts that copy. Comparing two sorted lists ignores the order in
// which a window creates its children, but a text that occurs twice still has to be expected
// twice.
QStringList sorted(QStringList texts)
{
    texts.sort();
    return texts;
}

// The comparison is exact, so a text added to the window, removed from it or reworded needs the
// same change here and in the English list. "Dovrik" and "TEXT" read the same in both languages.
const QStringList JapaneseMain{u"Dovrik"_s,        u"設定"_s,      u"表示:"_s,         u"フォント"_s,
                               u"背景色"_s,        u"TEXT"_s,      u"改行サイズ:"_s,   u"行間スペース:"_s,
                               u"シフトサイズ:"_s, u"マージン:"_s, u"中央スペース:"_s, u"参照用模様を表示"_s,
                               u"プレビュー"_s,    u"保存"_s};
const QStringList EnglishMain{u"Dovrik"_s,  u"Settings"_s, u"Display:"_s,    u"Font"_s,
                              u"Page"_s,    u"TEXT"_s,     u"Wrap width:"_s, u"Line space:"_s,
                              u"Shift:"_s,  u"Margin:"_s,  u"Middle gap:"_s, u"Show stripes"_s,
                              u"Preview"_s, u"Save"_s};
// Title, labels, actions and tooltips of the preview stand together here, with no note of which is
// which. The ellipsis is the single character U+2026, not three dots.
const QStringList JapanesePreview{u"プレビュー"_s,
                                  u"平行法"_s,
                                  u"交差法"_s,
                                  u"アナグリフ"_s,
                                  u"アナグリフの色"_s,
                                  u"赤とシアン"_s,
                                  u"緑とマゼンタ"_s,
                                  u"琥珀と青"_s,
                                  u"アナグリフの方式"_s,
                                  u"グレー"_s,
                                  u"ハーフカラー"_s,
                                  u"カラー"_s,
                                  u"デュボア法"_s,
                                  u"その他の表示"_s,
                                  u"左目"_s,
                                  u"右目"_s,
                                  u"上下"_s,
                                  u"オートステレオグラム (平行法)"_s,
                                  u"オートステレオグラム (交差法)"_s,
                                  u"オートステレオグラムの設定"_s,
                                  u"間隔"_s,
                                  u"100 ピクセル"_s,
                                  u"120 ピクセル"_s,
                                  u"150 ピクセル"_s,
                                  u"180 ピクセル"_s,
                                  u"200 ピクセル"_s,
                                  u"ランダムな点"_s,
                                  u"模様の画像…"_s,
                                  u"別の点にする"_s,
                                  u"ガイドの点"_s,
                                  u"3D画面用フレーム"_s,
                                  u"表示倍率"_s,
                                  u"拡大"_s,
                                  u"縮小"_s,
                                  u"実寸"_s,
                                  u"ウィンドウに合わせる"_s,
                                  u"テキストを開く…"_s,
                                  u"テキストを保存…"_s,
                                  u"1920×1080 サイドバイサイド"_s,
                                  u"1920×1080 サイドバイサイド (ハーフ)"_s,
                                  u"1920×1080 トップアンドボトム"_s,
                                  u"1920×1080 トップアンドボトム (ハーフ)"_s,
                                  u"1920×1080 行インターリーブ"_s,
                                  u"1920×1080 列インターリーブ"_s,
                                  u"1920×1080 チェッカーボード"_s,
                                  u"3840×2160 サイドバイサイド"_s,
                                  u"3840×2160 サイドバイサイド (ハーフ)"_s,
                                  u"3840×2160 トップアンドボトム"_s,
                                  u"3840×2160 トップアンドボトム (ハーフ)"_s,
                                  u"3840×2160 行インターリーブ"_s,
                                  u"3840×2160 列インターリーブ"_s,
                                  u"3840×2160 チェッカーボード"_s,
                                  u"左右の目を入れ替える"_s,
                                  u"奥行きの段階"_s,
                                  u"透明な背景"_s,
                                  u"印刷の幅"_s,
                                  u"画面の密度"_s,
                                  u"100 mm"_s,
                                  u"150 mm"_s,
                                  u"200 mm"_s,
                                  u"280 mm"_s,
                                  u"画像をコピー"_s,
                                  u"書き出し…"_s};
// Has as many entries as the Japanese list but in a different order: the frame sizes come last
// here. Sorting makes that harmless, but the two lists cannot be paired entry by entry.
const QStringList EnglishPreview{u"Preview"_s,
                                 u"Parallel"_s,
                                 u"Cross-eyed"_s,
                                 u"Anaglyph"_s,
                                 u"Anaglyph colors"_s,
                                 u"Red and cyan"_s,
                                 u"Green and magenta"_s,
                                 u"Amber and blue"_s,
                                 u"Anaglyph method"_s,
                                 u"Gray"_s,
                                 u"Half color"_s,
                                 u"Color"_s,
                                 u"Dubois"_s,
                                 u"Other views"_s,
                                 u"Left eye"_s,
                                 u"Right eye"_s,
                                 u"Over-under"_s,
                                 u"Autostereogram (parallel)"_s,
                                 u"Autostereogram (cross-eyed)"_s,
                                 u"Autostereogram settings"_s,
                                 u"Period"_s,
                                 u"100 pixels"_s,
                                 u"120 pixels"_s,
                                 u"150 pixels"_s,
                                 u"180 pixels"_s,
                                 u"200 pixels"_s,
                                 u"Random dots"_s,
                                 u"Pattern image…"_s,
                                 u"Other dots"_s,
                                 u"Guide dots"_s,
                                 u"Zoom"_s,
                                 u"Zoom in"_s,
                                 u"Zoom out"_s,
                                 u"Actual size"_s,
                                 u"Fit in the window"_s,
                                 u"Open text…"_s,
                                 u"Save text…"_s,
                                 u"Depth levels"_s,
                                 u"Transparent page"_s,
                                 u"Print width"_s,
                                 u"Screen density"_s,
                                 u"100 mm"_s,
                                 u"150 mm"_s,
                                 u"200 mm"_s,
                                 u"280 mm"_s,
                                 u"Copy image"_s,
                                 u"Export…"_s,
                                 u"Frames for 3D screens"_s,
                                 u"1920×1080 side by side"_s,
                                 u"1920×1080 side by side, half"_s,
                                 u"1920×1080 top and bottom"_s,
                                 u"1920×1080 top and bottom, half"_s,
                                 u"1920×1080 row interleaved"_s,
                                 u"1920×1080 column interleaved"_s,
                                 u"1920×1080 checkerboard"_s,
                                 u"3840×2160 side by side"_s,
                                 u"3840×2160 side by side, half"_s,
                                 u"3840×2160 top and bottom"_s,
                                 u"3840×2160 top and bottom, half"_s,
                                 u"3840×2160 row interleaved"_s,
                                 u"3840×2160 column interleaved"_s,
                                 u"3840×2160 checkerboard"_s,
                                 u"Swap eyes"_s};

// One row of the table: the environment variables that set the language, the command line
// arguments, and whether Japanese is expected. That flag picks the expected texts in every check
// of the test.
struct LanguageCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> languageSettings;
    QStringList arguments;
    bool japanese;
};

class WindowLanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    // gtest builds a new fixture for each row, so each run starts with an empty folder and no
    // settings file from an earlier row. The folder goes away with the fixture.
    QTemporaryDir home_;
};

TEST_P(WindowLanguageTest, EveryTextIsInTheLanguageOfTheRun)
{
    const LanguageCase& c = GetParam();
    const QString settingsPath = home_.filePath(u"dovrik.ini"_s);
    // The folders in this path are never made, so creating the file must fail with ENOENT, which
    // fixes the reason the error box has to give.
    const QString uncreatable = home_.filePath(u"no/such/folder/pair.bmp"_s);
    // All windows are built inside this function, because it is the part that runs in the child
    // under the row's language. It captures locals by reference, so it must be called before the
    // test returns.
    const auto run = [&] {
        // Declared before the windows, and so destroyed after them. The same object is used again
        // below: the save path is set on it and the errors are read from it.
        ScriptedDialogs dialogs;
        const ThemeLibrary themeLibrary;
        const DovrikWindows windows = createWindows(
            settingsPath.toStdString(), dialogs, [] {}, themeLibrary);
        EXPECT_EQ(sorted(textsOf(*windows.main)), sorted(c.japanese ? JapaneseMain : EnglishMain));
        EXPECT_EQ(sorted(textsOf(*windows.preview)), sorted(c.japanese ? JapanesePreview : EnglishPreview));

        const FontPicker picker(FontDescription{}, 96);
        // The three skipped widgets show font names and sample text. These depend on the fonts
        // installed and may be Japanese in an English run, which would fail the check below.
        const QStringList pickerTexts = textsOf(picker, {u"faceEdit"_s, u"faceList"_s, u"sample"_s});
        // The picker has no full list of expected texts. A Japanese run must show one known label,
        // and any other run must show no Japanese at all.
        if (c.japanese)
            EXPECT_TRUE(pickerTexts.contains(u"フォント名(&F):"_s))
                << pickerTexts.join(u" | "_s).toStdString();
        else
            EXPECT_EQ(japaneseAmong(pickerTexts), QStringList()) << pickerTexts.join(u" | "_s).toStdString();

        // The toolkit's own dialogs and buttons follow, through its translations.
        const QColorDialog colorDialog;
        // contains looks for a whole entry, not a part of one. The German row expects "Cancel"
        // too, so the toolkit must not follow the locale into a third language.
        EXPECT_TRUE(textsOf(colorDialog).contains(c.japanese ? u"キャンセル"_s : u"Cancel"_s))
            << textsOf(colorDialog).join(u" | "_s).toStdString();

        // An error box speaks the language too.
        dialogs.savePath = uncreatable;
        // The button is found by its object name, which stays the same in both languages. click()
        // emits its signal before it returns, so the path must be set first and the errors can be
        // read right after.
        windows.main->findChild<QPushButton*>(u"saveButton"_s)->click();
        // Comparing with a list of one demands exactly one error box. The two-argument arg fills
        // %1 and %2 in one pass, so a percent sign in the path is not taken for a placeholder.
        EXPECT_EQ(
            dialogs.errors,
            QStringList{c.japanese
                            ? u"ファイル %1 を作成できません.\n%2."_s.arg(
                                  uncreatable, QString::fromStdString(japaneseReason(
                                                   "そのようなファイルやディレクトリはありません", ENOENT)))
                            : u"Cannot create file %1.\nNo such file or directory."_s.arg(uncreatable)});
    };
    // The checks above run in the child, and this comparison carries their outcome back to the
    // test: any result but "passed" fails the row.
    EXPECT_EQ(runInChild({home_.path(), c.languageSettings, c.arguments}, run), "passed");
}

// German shows that English is the fallback and not just the choice for English locales. LANGUAGE
// is a priority list that outranks LANG, so "en:ja" gives English although LANG is Japanese. In
// the two --lang rows the environment asks for the opposite language, so only the argument can
// explain the result.
const LanguageCase languageCases[] = {
    {"NoLanguageSet", {}, {}, true},
    {"CLocale", {{"LANG", "C"}}, {}, true},
    {"Japanese", {{"LANG", "ja_JP.UTF-8"}}, {}, true},
    {"AmericanEnglish", {{"LANG", "en_US.UTF-8"}}, {}, false},
    {"German", {{"LANG", "de_DE.UTF-8"}}, {}, false},
    {"EnglishBeforeJapanese", {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en:ja"}}, {}, false},
    {"LangEnWinsOverJapanese", {{"LANG", "ja_JP.UTF-8"}}, {u"--lang"_s, u"en"_s}, false},
    {"LangJaWinsOverEnglish", {{"LC_ALL", "en_US.UTF-8"}}, {u"--lang"_s, u"ja"_s}, true},
};

// RowName supplies the last part of each test's name. gtest needs those names to be unique and
// made of ASCII letters and digits, so a new row's name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, WindowLanguageTest, testing::ValuesIn(languageCases), RowName);

} // namespace
