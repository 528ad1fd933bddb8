/*
 * Checks the font dialog on two levels. ApplyFontChoice, which works from the opening font, the
 * choice and the pixels per inch, is tried with a table of rules; then TFontDialog itself is
 * driven through its controls, found by object name, and SelectedFont is read back. The dialogs
 * are not shown: key events go to the widgets by sendEvent, which returns after they are handled.
 * A QApplication must exist before a widget is made, which is what the global test environment is
 * for.
 */
#include "ui/FontDialog.h"
#include "OffscreenApplication.h"

#include "surface/FontMatcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs during static initialization, so the environment is registered before the tests start.
// gtest owns and deletes the object; the pointer only gives the call a place to run.
const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>());

// A TColor keeps red in the lowest byte and blue in the third, so 0x800000 is a dark blue.
constexpr TColor Red = 0x0000FF;
constexpr TColor Navy = 0x800000;

// The events go straight to the widget, so it needs no focus. A line edit inserts the text, not
// the key, so a printable character must be passed as text.
void KeyClick(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

void KeyClicks(QWidget* widget, const QString& text)
{
    for (const QChar character : text)
        KeyClick(widget, Qt::Key_unknown, character);
}

FontDescription StartFont()
{
    // The tests rely on these defaults: ＭＳ ゴシック, bold, height -16, clWindowText and
    // SHIFTJIS_CHARSET.
    return FontDescription{};
}

// A choice that changes nothing of StartFont() but leaves every rule something to decide.
FontChoice UntouchedChoice()
{
    // clBlack and charset 0 differ from the start font's clWindowText and SHIFTJIS_CHARSET, so a
    // rule that copied them without a pick would be noticed.
    FontChoice choice;
    choice.face = "ＭＳ ゴシック";
    choice.points = 12;
    choice.weight = 700;
    choice.color = clBlack;
    choice.charset = 0;
    return choice;
}

struct ChoiceCase {
    const char* name;
    FontDescription initial;
    FontChoice choice;
    std::int32_t pixelsPerInch;
    FontDescription expected;
};

std::vector<ChoiceCase> ChoiceCases()
{
    std::vector<ChoiceCase> cases;
    // A row starts as the untouched choice with the start font as the expected result, and change
    // alters only what its case is about.
    auto add = [&](const char* name, auto&& change) {
        ChoiceCase row{name, StartFont(), UntouchedChoice(), 96, StartFont()};
        change(row);
        cases.push_back(row);
    };
    add("UntouchedKeepsColorAndCharset", [](ChoiceCase&) {});
    // 14 points at 96 pixels per inch are 14 * 96 / 72 = 18.67 pixels, rounded to 19; the minus
    // sign marks a character height rather than a cell height.
    add("HeightIsThePixelHeightOfThePoints", [](ChoiceCase& c) {
        c.choice.points = 14;
        c.expected.Height = -19;
    });
    add("HeightAt120PixelsPerInch", [](ChoiceCase& c) {
        c.pixelsPerInch = 120;
        c.expected.Height = -20;
    });
    add("PickedColorReplacesSystemColor", [](ChoiceCase& c) {
        c.choice.color = Navy;
        c.choice.colorPicked = true;
        c.expected.Color = Navy;
    });
    add("PickedColorSameAsShownStillCounts", [](ChoiceCase& c) {
        c.initial.Color = Red;
        c.choice.color = Red;
        c.choice.colorPicked = true;
        c.expected.Color = Red;
    });
    // scriptPicked stays unset: a new face alone makes the shown script count.
    add("NewFaceTakesShownScript", [](ChoiceCase& c) {
        c.choice.face = "DejaVu Sans";
        c.expected.Name = "DejaVu Sans";
        c.expected.Charset = 0;
    });
    // Names that differ only in case are the same face, so the charset stays SHIFTJIS_CHARSET
    // although the choice holds 0, yet the new spelling is taken.
    add("FaceDifferingInCaseKeepsCharset", [](ChoiceCase& c) {
        c.initial.Name = "ipagothic";
        c.choice.face = "IPAGothic";
        c.expected.Name = "IPAGothic";
    });
    // Folding only ASCII letters would take this for a new face and set the charset to 0.
    add("FullWidthLettersCompareWithoutCase", [](ChoiceCase& c) {
        c.choice.face = "ｍｓ ゴシック";
        c.expected.Name = "ｍｓ ゴシック";
    });
    add("PickedScriptOnSameFace", [](ChoiceCase& c) {
        c.choice.charset = 204;
        c.choice.scriptPicked = true;
        c.expected.Charset = 204;
    });
    add("WeightAbove400IsBold", [](ChoiceCase& c) {
        c.initial.Style = 0;
        c.choice.weight = 401;
    });
    add("Weight400IsNotBold", [](ChoiceCase& c) {
        c.choice.weight = 400;
        c.expected.Style = 0;
    });
    add("EffectsAndItalic", [](ChoiceCase& c) {
        c.choice.weight = 400;
        c.choice.italic = true;
        c.choice.underline = true;
        c.choice.strikeOut = true;
        c.expected.Style = fsItalic | fsUnderline | fsStrikeOut;
    });
    // Bold and underline are dropped since the choice lacks them, but the bits without a flag,
    // 0xA0, come through.
    add("UnusedStyleBitsSurvive", [](ChoiceCase& c) {
        c.initial.Style = 0xA0 | fsBold | fsUnderline;
        c.choice.weight = 400;
        c.expected.Style = 0xA0;
    });
    add("PitchSurvives", [](ChoiceCase& c) {
        c.initial.Pitch = TFontPitch::fpFixed;
        c.choice.face = "IPAMincho";
        c.expected.Pitch = TFontPitch::fpFixed;
        c.expected.Name = "IPAMincho";
        c.expected.Charset = 0;
    });
    return cases;
}

class ApplyFontChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ApplyFontChoiceTest, GivesTheConfirmedFont)
{
    const ChoiceCase& c = GetParam();
    const FontDescription font = ApplyFontChoice(c.initial, c.choice, c.pixelsPerInch);
    EXPECT_EQ(font.Name, c.expected.Name);
    EXPECT_EQ(font.Height, c.expected.Height);
    EXPECT_EQ(font.Style, c.expected.Style);
    EXPECT_EQ(font.Color, c.expected.Color);
    EXPECT_EQ(font.Charset, c.expected.Charset);
    EXPECT_EQ(font.Pitch, c.expected.Pitch);
}

INSTANTIATE_TEST_SUITE_P(Rules, ApplyFontChoiceTest, testing::ValuesIn(ChoiceCases()),
                         [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

struct UntouchedCase {
    const char* name;
    std::int32_t height;
    std::int32_t pixelsPerInch;
    const char* shownSize;
    std::int32_t confirmedHeight;
};

// The height becomes whole points and then pixels again: 18 pixels are 13.5 points, shown as 14,
// which are 18.67 pixels and so give -19. One pixel at 200 per inch is 0.36 points; 1 is shown
// instead of 0, and it gives 2.78 pixels and so -3. Confirming can thus change the height without
// an edit.
const UntouchedCase UntouchedCases[] = {
    {"TwelvePoints", -16, 96, "12", -16},
    {"ThirteenAndAHalfPointsRoundUp", -18, 96, "14", -19},
    {"ElevenPointsFromFourteenPixels", -14, 96, "11", -15},
    {"TwelvePointsAt120", -20, 120, "12", -20},
    {"TinyHeightShowsOnePoint", -1, 200, "1", -3},
};

class UntouchedDialogTest : public testing::TestWithParam<UntouchedCase> {};

TEST_P(UntouchedDialogTest, ConfirmsTheOpeningFontAtTheShownSize)
{
    const UntouchedCase& c = GetParam();
    FontDescription initial = StartFont();
    initial.Height = c.height;
    initial.Style = fsBold | fsUnderline | 0x10;
    TFontDialog dialog(initial, c.pixelsPerInch);

    EXPECT_EQ(dialog.findChild<QLineEdit*>("sizeEdit")->text(), QString::fromUtf8(c.shownSize));
    // Only the height may differ; the style bit 0x10, which is none of the four flags, must
    // survive too.
    FontDescription expected = initial;
    expected.Height = c.confirmedHeight;
    EXPECT_EQ(dialog.SelectedFont(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UntouchedDialogTest, testing::ValuesIn(UntouchedCases),
                         [](const testing::TestParamInfo<UntouchedCase>& info) { return info.param.name; });

class FontDialogTest : public testing::Test {
protected:
    // Finds a control by the object name the dialog gives it, so renaming one there breaks the
    // tests here.
    template <typename Widget> Widget* Child(const char* name)
    {
        Widget* widget = dialog_.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Moves the combo box to row by the keyboard, so that it counts as the user's pick.
    void PickRow(QComboBox* box, int row)
    {
        // setCurrentIndex alone does not count as a pick, but the arrow key does. The box is put
        // on the row above and moved down, for row 9 from row 8; row 0 has none above and is
        // reached from row 1.
        const bool fromBelow = row == 0;
        box->setCurrentIndex(fromBelow ? row + 1 : row - 1);
        KeyClick(box, fromBelow ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), row);
    }

    void SelectItem(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        list->setCurrentItem(items.first());
    }

    QPushButton* OkButton()
    {
        for (QPushButton* button : dialog_.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("OK"))
                return button;
        }
        ADD_FAILURE() << "no OK button";
        return nullptr;
    }

    // Must stay above dialog_, which is built from it in declaration order.
    FontDescription initial_ = StartFont();
    TFontDialog dialog_{initial_, 96};
};

TEST_F(FontDialogTest, ShowsTheOpeningFont)
{
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("フォント"));
    EXPECT_EQ(Child<QLineEdit>("faceEdit")->text(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(Child<QListWidget>("styleList")->currentItem()->text(), QStringLiteral("太字"));
    EXPECT_EQ(Child<QListWidget>("sizeList")->currentItem()->text(), QStringLiteral("12"));
    EXPECT_FALSE(Child<QCheckBox>("underline")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("strikeOut")->isChecked());
    // clWindowText is not among the 16 listed colours, so a 17th row is there for it.
    EXPECT_EQ(Child<QComboBox>("colorBox")->currentText(), QStringLiteral("カスタム"));
    EXPECT_EQ(Child<QComboBox>("colorBox")->count(), 17);
    EXPECT_EQ(Child<QComboBox>("scriptBox")->currentText(), QStringLiteral("日本語"));
}

TEST(FontDialogColorTest, ABasicColourIsShownByItsName)
{
    FontDescription initial = StartFont();
    initial.Color = Red;
    TFontDialog dialog(initial, 96);
    auto* colors = dialog.findChild<QComboBox*>("colorBox");
    EXPECT_EQ(colors->currentText(), QStringLiteral("赤"));
    EXPECT_EQ(colors->count(), 16);
}

TEST_F(FontDialogTest, ChoicesMadeInTheControlsReachTheFont)
{
    SelectItem(Child<QListWidget>("faceList"), QStringLiteral("IPAMincho"));
    SelectItem(Child<QListWidget>("styleList"), QStringLiteral("斜体"));
    SelectItem(Child<QListWidget>("sizeList"), QStringLiteral("72"));
    Child<QCheckBox>("underline")->click();

    // 72 points are 96 pixels at 96 per inch. Choosing 斜体 replaces the opening bold. The script
    // box still shows Japanese, so the new face leaves the charset as it was.
    const FontDescription font = dialog_.SelectedFont();
    EXPECT_EQ(font.Name, "IPAMincho");
    EXPECT_EQ(font.Height, -96);
    EXPECT_EQ(font.Style, fsItalic | fsUnderline);
    EXPECT_EQ(font.Color, clWindowText);
    EXPECT_EQ(font.Charset, SHIFTJIS_CHARSET);

    const QFont sample = Child<QLabel>("sample")->font();
    EXPECT_EQ(sample.pixelSize(), 96);
    EXPECT_TRUE(sample.italic());
    EXPECT_TRUE(sample.underline());
}

TEST_F(FontDialogTest, ASizeOutsideTheListIsTyped)
{
    auto* size = Child<QLineEdit>("sizeEdit");
    size->clear();
    KeyClicks(size, "13");
    EXPECT_EQ(Child<QListWidget>("sizeList")->currentItem(), nullptr);
    // 13 points are 17.33 pixels and round to 17; below, 1000 points are 1333.33 and round to
    // 1333.
    EXPECT_EQ(dialog_.SelectedFont().Height, -17);

    size->clear();
    KeyClicks(size, "1000");
    EXPECT_EQ(dialog_.SelectedFont().Height, -1333);
}

TEST_F(FontDialogTest, NoSizeDisablesOk)
{
    auto* size = Child<QLineEdit>("sizeEdit");
    QPushButton* ok = OkButton();
    ASSERT_TRUE(ok->isEnabled());
    // The field opens with 12, so two backspaces from its end empty it.
    KeyClick(size, Qt::Key_End);
    KeyClick(size, Qt::Key_Backspace);
    KeyClick(size, Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    KeyClicks(size, "0");
    EXPECT_FALSE(ok->isEnabled());
    KeyClick(size, Qt::Key_Backspace);
    KeyClicks(size, "9");
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(FontDialogTest, ColourCountsOnlyWhenPicked)
{
    auto* colors = Child<QComboBox>("colorBox");
    // Moved by code, not by the user, so the system colour stays.
    colors->setCurrentIndex(12);
    EXPECT_EQ(dialog_.SelectedFont().Color, clWindowText);

    PickRow(colors, 9);
    EXPECT_EQ(colors->currentText(), QStringLiteral("赤"));
    EXPECT_EQ(dialog_.SelectedFont().Color, Red);
}

TEST_F(FontDialogTest, ScriptCountsOnlyWhenPickedOrTheFaceChanged)
{
    auto* scripts = Child<QComboBox>("scriptBox");
    const int latin = scripts->findData(0);
    ASSERT_GE(latin, 0);
    scripts->setCurrentIndex(latin);
    EXPECT_EQ(dialog_.SelectedFont().Charset, SHIFTJIS_CHARSET);

    // The script box still shows the row set above; the change of face now makes it count.
    SelectItem(Child<QListWidget>("faceList"), QStringLiteral("IPAGothic"));
    EXPECT_EQ(dialog_.SelectedFont().Charset, 0);
}

TEST_F(FontDialogTest, PickedScriptOnTheSameFace)
{
    auto* scripts = Child<QComboBox>("scriptBox");
    const int latin = scripts->findData(0);
    ASSERT_GE(latin, 0);
    PickRow(scripts, latin);
    EXPECT_EQ(dialog_.SelectedFont().Charset, 0);
}

TEST_F(FontDialogTest, TypingFiltersTheFacesAndTakesTheInstalledSpelling)
{
    auto* face = Child<QLineEdit>("faceEdit");
    auto* faces = Child<QListWidget>("faceList");
    face->clear();
    KeyClicks(face, "mincho");
    int shown = 0;
    for (int row = 0; row < faces->count(); ++row) {
        if (faces->item(row)->isHidden())
            continue;
        ++shown;
        EXPECT_TRUE(faces->item(row)->text().contains("mincho", Qt::CaseInsensitive));
    }
    EXPECT_GE(shown, 1);
    // A part of a name filters the list but selects nothing; a full name, in whatever case,
    // selects its row.
    EXPECT_EQ(faces->currentItem(), nullptr);

    face->clear();
    KeyClicks(face, "ipapmincho");
    ASSERT_NE(faces->currentItem(), nullptr);
    EXPECT_EQ(faces->currentItem()->text(), QStringLiteral("IPAPMincho"));
    EXPECT_EQ(face->text(), QStringLiteral("ipapmincho"));
    EXPECT_EQ(dialog_.SelectedFont().Name, "IPAPMincho");
}

TEST_F(FontDialogTest, AFaceThatIsNotInstalledCanBeTyped)
{
    auto* face = Child<QLineEdit>("faceEdit");
    face->clear();
    KeyClicks(face, "MS Mincho");
    const FontDescription font = dialog_.SelectedFont();
    EXPECT_EQ(font.Name, "MS Mincho");
    EXPECT_EQ(Child<QComboBox>("scriptBox")->currentData().toInt(), SHIFTJIS_CHARSET);
}

TEST_F(FontDialogTest, ArrowKeysInTheFaceBoxWalkTheList)
{
    auto* face = Child<QLineEdit>("faceEdit");
    auto* faces = Child<QListWidget>("faceList");
    SelectItem(faces, QStringLiteral("IPAGothic"));
    const int row = faces->currentRow();
    // The key goes to the edit field but moves the list, and the field then shows the new face.
    KeyClick(face, Qt::Key_Down);
    ASSERT_EQ(faces->currentRow(), row + 1);
    EXPECT_EQ(face->text(), faces->currentItem()->text());
}

TEST(FontDialogHeightTest, ACellHeightOpensAtTheSizeItIsDrawnWith)
{
    FontDescription initial = StartFont();
    // A positive height is a cell height, ascent plus descent. The metrics are taken from the font
    // at -16 before the height is replaced, so the dialog must find its way back from the cell to
    // -16.
    const QFontMetrics metrics(MatchFont(initial));
    initial.Height = metrics.ascent() + metrics.descent();
    TFontDialog dialog(initial, 96);
    EXPECT_EQ(dialog.SelectedFont().Height, -16);
}

} // namespace
