/*
 * Checks the font dialog at three levels: applyFontChoice() on plain values, the dialog's controls
 * driven by synthetic events, and the size limit against PaintStereoPair on a FakeSurface. The
 * widget tests open a FontPicker, change its controls and read selectedFont(), mostly starting
 * from startFont() at 96 pixels per inch. The dialog tells a value set by program from one the
 * user picked, so the helpers send key or mouse events where a pick has to count. Many
 * expectations name IPA faces, which have to be installed.
 */
#include "FontPicker.h"
#include "OffscreenApplication.h"
#include "TableRows.h"

#include "FakeSurface.h"
#include "FontMatcher.h"
#include "FontSize.h"
#include "PaintStereoPair.h"
#include "QtDrawingSurface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

// Registered while globals are initialised, so that it is set up before the first test runs:
// widgets cannot exist without a QApplication. GoogleTest takes ownership, so nothing here deletes
// it.
const auto* const application = testing::AddGlobalTestEnvironment(new OffscreenApplication<QApplication>());

constexpr Color Red = Color::rgb(255, 0, 0);
constexpr Color Navy = Color::rgb(0, 0, 128);

struct SystemColourCase {
    const char* name;
    QColor windowText;
    const char* shown;
    // 16 when the colour is one of the listed ones, 17 when an entry has to be added for an
    // unlisted colour.
    int count;
};

// Sends both events straight to the widget and returns once they are handled, so no window has to
// be shown or focused. The text is what a line edit inserts; keys such as Backspace work without
// it.
void keyClick(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

void keyClicks(QWidget* widget, const QString& text)
{
    // A line edit inserts the event's text, so the key code can stay unknown. One character at a
    // time makes the dialog see the intermediate texts too, as in real typing.
    for (const QChar character : text)
        keyClick(widget, Qt::Key_unknown, character);
}

void mouseClick(QWidget* widget, QPoint at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument gives the state after the event: the left button is down after the
        // press, and none is after the release.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
}

void clickItem(QListWidget* list, QListWidgetItem* item)
{
    // Scrolling comes first because visualItemRect() depends on the scroll position. The rectangle
    // is in the viewport's coordinates, and the viewport is also what receives a list's mouse
    // events.
    list->scrollToItem(item);
    mouseClick(list->viewport(), list->visualItemRect(item).center());
}

// The label has to match exactly, so one with a mnemonic ampersand would not be found. With no
// match a failure is recorded and null returned.
QPushButton* okButton(const QDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("OK"))
            return button;
    }
    ADD_FAILURE() << "no OK button";
    return nullptr;
}

// The defaults are a bold ＭＳ ゴシック at height -16 in the system's window text colour with the
// Japanese charset. Expectations throughout the tests rest on them, so changing a default means
// revisiting the tests.
FontDescription startFont()
{
    return FontDescription{};
}

// A choice that changes nothing of startFont() but leaves every rule something to decide.
FontChoice untouchedChoice()
{
    FontChoice choice;
    choice.face = "ＭＳ ゴシック";
    // At 96 pixels per inch this is 12 * 96 / 72 = 16 pixels, the height startFont() already has.
    choice.points = 12;
    choice.weight = 700;
    // Black and charset 0 differ from the font's system colour and Japanese charset, but neither
    // is marked as picked. A rule that took them over regardless would fail the untouched case.
    choice.color = Color::Black;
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

std::vector<ChoiceCase> choiceCases()
{
    std::vector<ChoiceCase> cases;
    // Each row begins as the untouched case at 96 pixels per inch, and its function edits just the
    // inputs and expected fields that differ. The fields it leaves alone are thereby checked to
    // stay as they were.
    auto add = [&](const char* name, auto&& change) {
        ChoiceCase row{name, startFont(), untouchedChoice(), 96, startFont()};
        change(row);
        cases.push_back(row);
    };
    add("UntouchedKeepsColorAndCharset", [](ChoiceCase&) {});
    add("HeightIsThePixelHeightOfThePoints", [](ChoiceCase& c) {
        c.choice.points = 14;
        // 14 * 96 / 72 = 18.67, which rounds to 19.
        c.expected.height = -19;
    });
    add("HeightAt120PixelsPerInch", [](ChoiceCase& c) {
        c.pixelsPerInch = 120;
        // 12 * 120 / 72 is exactly 20.
        c.expected.height = -20;
    });
    add("PickedColorReplacesSystemColor", [](ChoiceCase& c) {
        c.choice.color = Navy;
        c.choice.colorPicked = true;
        c.expected.color = Navy;
    });
    add("PickedColorSameAsShownStillCounts", [](ChoiceCase& c) {
        c.initial.color = Red;
        c.choice.color = Red;
        c.choice.colorPicked = true;
        c.expected.color = Red;
    });
    add("NewFaceTakesShownScript", [](ChoiceCase& c) {
        c.choice.face = "DejaVu Sans";
        c.expected.name = "DejaVu Sans";
        // The script was not picked, yet the shown charset 0 is expected: with another face the
        // opening font's charset no longer holds.
        c.expected.charset = 0;
    });
    add("FaceDifferingInCaseKeepsCharset", [](ChoiceCase& c) {
        // Differing just in case, this still counts as the same face, so the Japanese charset
        // stays while the spelling comes from the choice.
        c.initial.name = "ipagothic";
        c.choice.face = "IPAGothic";
        c.expected.name = "IPAGothic";
    });
    add("FullWidthLettersCompareWithoutCase", [](ChoiceCase& c) {
        // These are full-width letters, so a comparison that folds ASCII alone would see a new
        // face and wrongly give charset 0.
        c.choice.face = "ｍｓ ゴシック";
        c.expected.name = "ｍｓ ゴシック";
    });
    add("PickedScriptOnSameFace", [](ChoiceCase& c) {
        c.choice.charset = 204;
        c.choice.scriptPicked = true;
        c.expected.charset = 204;
    });
    add("WeightAbove400IsBold", [](ChoiceCase& c) {
        // Starting without bold makes sure that the bold in the expected font comes from the
        // weight of 401 and not from the opening font.
        c.initial.style = FontStyles{};
        c.choice.weight = 401;
    });
    add("Weight400IsNotBold", [](ChoiceCase& c) {
        c.choice.weight = 400;
        c.expected.style = FontStyles{};
    });
    add("EffectsAndItalic", [](ChoiceCase& c) {
        c.choice.weight = 400;
        c.choice.italic = true;
        c.choice.underline = true;
        c.choice.strikeOut = true;
        c.expected.style = FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut;
    });
    add("UnusedStyleBitsSurvive", [](ChoiceCase& c) {
        // Bold and underline go because the choice has neither; 0xA0 lies outside the four flags
        // and has to come through unchanged.
        c.initial.style = FontStyles::fromBits(0xA0) | FontStyle::Bold | FontStyle::Underline;
        c.choice.weight = 400;
        c.expected.style = FontStyles::fromBits(0xA0);
    });
    add("PitchSurvives", [](ChoiceCase& c) {
        c.initial.pitch = FontPitch::Fixed;
        c.choice.face = "IPAMincho";
        c.expected.pitch = FontPitch::Fixed;
        c.expected.name = "IPAMincho";
        c.expected.charset = 0;
    });
    return cases;
}

class ApplyFontChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ApplyFontChoiceTest, GivesTheConfirmedFont)
{
    const ChoiceCase& c = GetParam();
    const FontDescription font = applyFontChoice(c.initial, c.choice, c.pixelsPerInch);
    // Compared field by field, so that a failure names the field that is wrong.
    EXPECT_EQ(font.name, c.expected.name);
    EXPECT_EQ(font.height, c.expected.height);
    EXPECT_EQ(font.style, c.expected.style);
    EXPECT_EQ(font.color, c.expected.color);
    EXPECT_EQ(font.charset, c.expected.charset);
    EXPECT_EQ(font.pitch, c.expected.pitch);
}

INSTANTIATE_TEST_SUITE_P(Rules, ApplyFontChoiceTest, testing::ValuesIn(choiceCases()), RowName);

struct UntouchedCase {
    const char* name;
    std::int32_t height;
    std::int32_t pixelsPerInch;
    const char* shownSize;
    // Can differ from height, because the dialog confirms the whole point size it shows. Height
    // -18 at 96 is 18 * 72 / 96 = 13.5 points, shown as 14; 14 points are 18.67 pixels, so -19 is
    // confirmed.
    std::int32_t confirmedHeight;
};

// The smallest case is bounded as well as rounded: -1 at 200 pixels per inch is 0.36 points, which
// would round to 0, but 1 is shown, and 1 * 200 / 72 = 2.78 is confirmed as -3.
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
    FontDescription initial = startFont();
    initial.height = c.height;
    // Bit 0x10 belongs to none of the four flags. It is set so that the comparison of whole fonts
    // also shows that an untouched dialog hands back style bits it has no control for.
    initial.style = FontStyle::Bold | FontStyle::Underline | FontStyles::fromBits(0x10);
    FontPicker dialog(initial, c.pixelsPerInch);

    EXPECT_EQ(dialog.findChild<QLineEdit*>(u"sizeEdit"_s)->text(), QString::fromUtf8(c.shownSize));
    FontDescription expected = initial;
    expected.height = c.confirmedHeight;
    EXPECT_EQ(dialog.selectedFont(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UntouchedDialogTest, testing::ValuesIn(UntouchedCases), RowName);

// GoogleTest builds a new fixture for each test, so a pick made in one test cannot reach the
// dialog of another.
class FontPickerTest : public testing::Test {
protected:
    // Looks a control up by its object name, which ties these tests to the names the dialog gives
    // its widgets. A wrong name or type is recorded as a failure here, with the name, and gives
    // null.
    template <typename Widget> Widget* child(const char* name)
    {
        Widget* widget = dialog_.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Moves the combo box to row by the keyboard, so that it counts as the user's pick.
    void pickRow(QComboBox* box, int row)
    {
        // setCurrentIndex() does not emit activated(), but a key that moves the row does. The box
        // is therefore put on a neighbouring row by program and takes the last step by key: row 9
        // is reached from 8 with Down, row 0 from 1 with Up.
        const bool fromBelow = row == 0;
        box->setCurrentIndex(fromBelow ? row + 1 : row - 1);
        keyClick(box, fromBelow ? Qt::Key_Up : Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), row);
    }

    void selectItem(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
        // Stops before first() is called on an empty list. A fatal assertion leaves just this
        // helper, so the calling test goes on afterwards.
        ASSERT_FALSE(items.isEmpty()) << text.toStdString();
        list->setCurrentItem(items.first());
    }

    // Has to stay declared before dialog_, which is constructed from it: members are initialised
    // in the order of their declaration.
    FontDescription initial_ = startFont();
    FontPicker dialog_{initial_, 96};
};

TEST_F(FontPickerTest, ShowsTheOpeningFont)
{
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("フォント"));
    // The field keeps the font's own name, while the list marks the installed face that this name
    // is drawn with.
    EXPECT_EQ(child<QLineEdit>("faceEdit")->text(), QStringLiteral("ＭＳ ゴシック"));
    ASSERT_NE(child<QListWidget>("faceList")->currentItem(), nullptr);
    EXPECT_EQ(child<QListWidget>("faceList")->currentItem()->text(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(child<QListWidget>("styleList")->currentItem()->text(), QStringLiteral("太字"));
    EXPECT_EQ(child<QListWidget>("sizeList")->currentItem()->text(), QStringLiteral("12"));
    EXPECT_FALSE(child<QCheckBox>("underline")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("strikeOut")->isChecked());
    EXPECT_EQ(child<QComboBox>("colorBox")->currentText(), QStringLiteral("黒"));
    EXPECT_EQ(child<QComboBox>("colorBox")->count(), 16);
    EXPECT_EQ(child<QComboBox>("scriptBox")->currentText(), QStringLiteral("日本語"));
}

class SystemColourTest : public testing::TestWithParam<SystemColourCase> {
protected:
    // The palette belongs to the whole application, so it has to be put back for later tests.
    // TearDown() runs even when the test body has failed.
    void TearDown() override { QApplication::setPalette(saved_); }

private:
    // Copied while the fixture is built, before the test body replaces the palette.
    QPalette saved_ = QApplication::palette();
};

TEST_P(SystemColourTest, ShowsTheListedColourItStandsForAndStaysASystemColour)
{
    const SystemColourCase& c = GetParam();
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, c.windowText);
    QApplication::setPalette(palette);

    // Built after the palette change, so that the dialog opens with the new colour in force.
    FontPicker dialog(startFont(), 96);
    auto* colors = dialog.findChild<QComboBox*>(u"colorBox"_s);
    EXPECT_EQ(colors->currentText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(colors->count(), c.count);
    // Samples the middle of the 24 × 12 swatch, clear of whatever is drawn along its edge.
    EXPECT_EQ(colors->itemIcon(colors->currentIndex()).pixmap(24, 12).toImage().pixelColor(12, 6),
              c.windowText);
    // The box shows a plain colour, but the font has to keep its reference to the system colour
    // and not the value that colour has at the moment.
    EXPECT_EQ(dialog.selectedFont().color, Color::system(SystemColor::WindowText));
}

INSTANTIATE_TEST_SUITE_P(Palettes, SystemColourTest,
                         testing::Values(SystemColourCase{"Black", QColor(0, 0, 0), "黒", 16},
                                         SystemColourCase{"Red", QColor(255, 0, 0), "赤", 16},
                                         SystemColourCase{"Teal", QColor(0, 128, 128), "緑青", 16},
                                         SystemColourCase{"UnlistedIsCustom", QColor(0x12, 0x34, 0x56),
                                                          "カスタム", 17}),
                         RowName);

struct FaceCase {
    const char* name;
    const char* face;
    std::uint8_t charset;
    const char* selected; // nullptr: nothing selected
};

// The charset decides what happens to an unknown name: with the Japanese one it is matched to
// IPAGothic, with 0 no face is marked.
const FaceCase FaceCases[] = {
    {"MsGothicIsIpaGothic", "ＭＳ ゴシック", ShiftJisCharset, "IPAGothic"},
    {"LatinMsPGothicIsIpaPGothic", "MS PGothic", 0, "IPAPGothic"},
    {"MsMinchoIsIpaMincho", "ＭＳ 明朝", ShiftJisCharset, "IPAMincho"},
    {"InstalledFace", "IPAPMincho", 0, "IPAPMincho"},
    {"UnknownJapaneseFaceIsDrawnInAGothic", "No Such Face", ShiftJisCharset, "IPAGothic"},
    {"UnknownLatinFaceSelectsNothing", "No Such Face", 0, nullptr},
};

class FaceSelectionTest : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceSelectionTest, SelectsTheFaceTheNameIsDrawnWithAndKeepsTheName)
{
    const FaceCase& c = GetParam();
    FontDescription initial = startFont();
    initial.name = c.face;
    initial.charset = c.charset;
    FontPicker dialog(initial, 96);

    const QListWidgetItem* current = dialog.findChild<QListWidget*>(u"faceList"_s)->currentItem();
    if (c.selected == nullptr) {
        EXPECT_EQ(current, nullptr);
    } else {
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->text(), QString::fromUtf8(c.selected));
    }
    EXPECT_EQ(dialog.findChild<QLineEdit*>(u"faceEdit"_s)->text(), QString::fromUtf8(c.face));
    // Whole fonts can be compared because -16 at 96 is exactly 12 points, so the height survives
    // the way through points unrounded.
    EXPECT_EQ(dialog.selectedFont(), initial);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceSelectionTest, testing::ValuesIn(FaceCases), RowName);

TEST(FontPickerColorTest, ABasicColourIsShownByItsName)
{
    FontDescription initial = startFont();
    initial.color = Red;
    FontPicker dialog(initial, 96);
    auto* colors = dialog.findChild<QComboBox*>(u"colorBox"_s);
    EXPECT_EQ(colors->currentText(), QStringLiteral("赤"));
    EXPECT_EQ(colors->count(), 16);
}

TEST_F(FontPickerTest, ChoicesMadeInTheControlsReachTheFont)
{
    selectItem(child<QListWidget>("faceList"), QStringLiteral("IPAMincho"));
    selectItem(child<QListWidget>("styleList"), QStringLiteral("斜体"));
    selectItem(child<QListWidget>("sizeList"), QStringLiteral("72"));
    child<QCheckBox>("underline")->click();

    const FontDescription font = dialog_.selectedFont();
    EXPECT_EQ(font.name, "IPAMincho");
    // 72 points at 96 pixels per inch are 96 pixels.
    EXPECT_EQ(font.height, -96);
    EXPECT_EQ(font.style, FontStyle::Italic | FontStyle::Underline);
    EXPECT_EQ(font.color, Color::system(SystemColor::WindowText));
    // A new face takes the script shown in the box, and that is still the Japanese one.
    EXPECT_EQ(font.charset, ShiftJisCharset);

    const QFont sample = child<QLabel>("sample")->font();
    EXPECT_EQ(sample.pixelSize(), 96);
    EXPECT_TRUE(sample.italic());
    EXPECT_TRUE(sample.underline());
}

TEST_F(FontPickerTest, ASizeOutsideTheListIsTyped)
{
    auto* size = child<QLineEdit>("sizeEdit");
    size->clear();
    keyClicks(size, u"13"_s);
    // 13 is not in the list, so the list has to drop its mark on 12 instead of showing a size that
    // no longer applies.
    EXPECT_EQ(child<QListWidget>("sizeList")->currentItem(), nullptr);
    // 13 * 96 / 72 = 17.33 rounds to 17; in the same way 1000 points below give 1333.33 and so
    // 1333.
    EXPECT_EQ(dialog_.selectedFont().height, -17);

    size->clear();
    keyClicks(size, u"1000"_s);
    EXPECT_EQ(dialog_.selectedFont().height, -1333);
}

TEST_F(FontPickerTest, NoSizeDisablesOk)
{
    auto* size = child<QLineEdit>("sizeEdit");
    QPushButton* ok = okButton(dialog_);
    ASSERT_TRUE(ok->isEnabled());
    // The field opens with 12, so going to the end and deleting twice empties it.
    keyClick(size, Qt::Key_End);
    keyClick(size, Qt::Key_Backspace);
    keyClick(size, Qt::Key_Backspace);
    EXPECT_FALSE(ok->isEnabled());
    keyClicks(size, u"0"_s);
    EXPECT_FALSE(ok->isEnabled());
    keyClick(size, Qt::Key_Backspace);
    keyClicks(size, u"9"_s);
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(FontPickerTest, ColourCountsOnlyWhenPicked)
{
    auto* colors = child<QComboBox>("colorBox");
    // Changed by program and not by the user, so the box shows another colour while the font keeps
    // its own.
    colors->setCurrentIndex(12);
    EXPECT_EQ(dialog_.selectedFont().color, Color::system(SystemColor::WindowText));

    pickRow(colors, 9);
    EXPECT_EQ(colors->currentText(), QStringLiteral("赤"));
    EXPECT_EQ(dialog_.selectedFont().color, Red);
}

TEST_F(FontPickerTest, ScriptCountsOnlyWhenPickedOrTheFaceChanged)
{
    auto* scripts = child<QComboBox>("scriptBox");
    const int latin = scripts->findData(0);
    ASSERT_GE(latin, 0);
    // Shown but not picked, and the face is unchanged, so the charset stays Japanese. Once another
    // face is selected below, the script now shown applies and gives 0.
    scripts->setCurrentIndex(latin);
    EXPECT_EQ(dialog_.selectedFont().charset, ShiftJisCharset);

    selectItem(child<QListWidget>("faceList"), QStringLiteral("IPAMincho"));
    EXPECT_EQ(dialog_.selectedFont().charset, 0);
}

TEST_F(FontPickerTest, ClickingTheFaceShownForAWindowsNameTakesIt)
{
    auto* faces = child<QListWidget>("faceList");
    QListWidgetItem* gothic = faces->currentItem();
    ASSERT_NE(gothic, nullptr);
    ASSERT_EQ(gothic->text(), QStringLiteral("IPAGothic"));
    // The item is already the current one, so clicking it changes no selection. The dialog has to
    // react to the click itself to replace ＭＳ ゴシック with the installed name.
    clickItem(faces, gothic);
    EXPECT_EQ(child<QLineEdit>("faceEdit")->text(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(dialog_.selectedFont().name, "IPAGothic");
}

// Bits 4 to 7 mean nothing to the picker but come from the settings file, which must get them back.
TEST(FontPickerStyleTest, ConfirmingKeepsTheStyleBitsBeyondTheFourFlags)
{
    FontDescription initial = startFont();
    initial.style = FontStyles::fromBits(0x10) | FontStyle::Bold;
    FontPicker dialog(initial, 96);
    okButton(dialog)->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // 17 is 0x11: the opening 0x10 together with Bold, which is bit 0.
    EXPECT_EQ(dialog.selectedFont().style, FontStyles::fromBits(17));

    auto* styles = dialog.findChild<QListWidget*>(u"styleList"_s);
    styles->setCurrentItem(styles->findItems(QStringLiteral("斜体"), Qt::MatchExactly).first());
    // Choosing italic replaces Bold but leaves 0x10 in place.
    EXPECT_EQ(dialog.selectedFont().style, FontStyles::fromBits(0x10) | FontStyle::Italic);
}

TEST_F(FontPickerTest, PickedScriptOnTheSameFace)
{
    auto* scripts = child<QComboBox>("scriptBox");
    const int latin = scripts->findData(0);
    ASSERT_GE(latin, 0);
    pickRow(scripts, latin);
    EXPECT_EQ(dialog_.selectedFont().charset, 0);
}

TEST_F(FontPickerTest, TypingFiltersTheFacesAndTakesTheInstalledSpelling)
{
    auto* face = child<QLineEdit>("faceEdit");
    auto* faces = child<QListWidget>("faceList");
    face->clear();
    keyClicks(face, u"mincho"_s);
    int shown = 0;
    for (int row = 0; row < faces->count(); ++row) {
        if (faces->item(row)->isHidden())
            continue;
        ++shown;
        EXPECT_TRUE(faces->item(row)->text().contains(u"mincho"_s, Qt::CaseInsensitive));
    }
    EXPECT_GE(shown, 1);
    // A part of a name filters the list without selecting a face, even if a single row were left.
    EXPECT_EQ(faces->currentItem(), nullptr);

    face->clear();
    // The whole name in another case selects the face. The field keeps what was typed, but the
    // font gets the installed spelling.
    keyClicks(face, u"ipapmincho"_s);
    ASSERT_NE(faces->currentItem(), nullptr);
    EXPECT_EQ(faces->currentItem()->text(), QStringLiteral("IPAPMincho"));
    EXPECT_EQ(face->text(), QStringLiteral("ipapmincho"));
    EXPECT_EQ(dialog_.selectedFont().name, "IPAPMincho");
}

TEST_F(FontPickerTest, AFaceThatIsNotInstalledCanBeTyped)
{
    auto* face = child<QLineEdit>("faceEdit");
    face->clear();
    keyClicks(face, u"MS Mincho"_s);
    const FontDescription font = dialog_.selectedFont();
    // The typed name is kept as it is and not replaced by the face it would be drawn with.
    EXPECT_EQ(font.name, "MS Mincho");
    EXPECT_EQ(child<QComboBox>("scriptBox")->currentData().toInt(), ShiftJisCharset);
}

TEST_F(FontPickerTest, ArrowKeysInTheFaceBoxWalkTheList)
{
    auto* face = child<QLineEdit>("faceEdit");
    auto* faces = child<QListWidget>("faceList");
    selectItem(faces, QStringLiteral("IPAGothic"));
    const int row = faces->currentRow();
    // The key goes to the line edit, which has the dialog move the list's current row and then
    // shows that row's face.
    keyClick(face, Qt::Key_Down);
    ASSERT_EQ(faces->currentRow(), row + 1);
    EXPECT_EQ(face->text(), faces->currentItem()->text());
}

// An installed family again under another foundry: its font file with another vendor in the OS/2
// table. Removed again at the end of the test.
class SecondFoundry {
public:
    explicit SecondFoundry(const QString& fontFile)
    {
        QFile file(fontFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fontFile.toStdString();
        QByteArray font = file.readAll();
        const auto* bytes = reinterpret_cast<const uchar*>(font.constData());
        // A font file opens with a 12-byte header that has the number of tables at byte 4,
        // followed by one 16-byte record per table: the tag first, the table's offset at byte 8.
        // The numbers are big-endian, hence the conversions.
        const int tables = qFromBigEndian<quint16>(bytes + 4);
        for (int table = 0; table < tables; ++table) {
            const uchar* record = bytes + 12 + 16 * table;
            constexpr int VendorOffset = 58;
            // The tag is four characters without a terminator, so its length is given. Replacing
            // four bytes with four keeps the file's size, and the offsets in the other records
            // still hold.
            if (QByteArray(reinterpret_cast<const char*>(record), 4) == "OS/2")
                font.replace(qFromBigEndian<quint32>(record + 8) + VendorOffset, 4, "TEST");
        }
        id_ = QFontDatabase::addApplicationFontFromData(font);
        EXPECT_GE(id_, 0);
    }
    ~SecondFoundry() { QFontDatabase::removeApplicationFont(id_); }
    // A copy would remove the same font id a second time.
    SecondFoundry(const SecondFoundry&) = delete;
    SecondFoundry& operator=(const SecondFoundry&) = delete;

private:
    int id_ = -1;
};

TEST(FontPickerFaceTest, AFaceOfTwoFoundriesIsListedOnceByItsFamily)
{
    // Declared before the dialog, so the second foundry is known when the faces are listed and
    // stays loaded until the dialog is gone.
    const SecondFoundry foundry(QStringLiteral("/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"));
    // Makes sure the situation under test exists: Qt has to offer the family at least twice with a
    // foundry in brackets, or the checks below would prove nothing.
    ASSERT_GE(QFontDatabase::families().filter(QStringLiteral("IPAMincho [")).size(), 2)
        << "Qt lists the family once per foundry";

    FontPicker dialog(startFont(), 96);
    auto* faces = dialog.findChild<QListWidget*>(u"faceList"_s);
    EXPECT_TRUE(faces->findItems(QStringLiteral("["), Qt::MatchContains).isEmpty());
    const QList<QListWidgetItem*> mincho = faces->findItems(QStringLiteral("IPAMincho"), Qt::MatchExactly);
    ASSERT_EQ(mincho.size(), 1);

    faces->setCurrentItem(mincho.first());
    const FontDescription font = dialog.selectedFont();
    EXPECT_EQ(font.name, "IPAMincho");
    // Comparing the beginning accepts a family that Qt reports with its foundry added.
    EXPECT_TRUE(QFontInfo(matchFont(font)).family().startsWith(QStringLiteral("IPAMincho")))
        << QFontInfo(matchFont(font)).family().toStdString();
}

// An empty text is one line; the number fields at their minimums give the narrowest image.
RenderSettings narrowestOneLine(std::int32_t height)
{
    RenderSettings settings;
    settings.panelWidth = 1;
    settings.lineSpace = 1;
    settings.shift = 1;
    settings.margin = 1;
    settings.panelGap = 1;
    settings.font.height = height;
    return settings;
}

class MaxFontPointsTest : public testing::TestWithParam<std::int32_t> {};

// Tests the limit from both sides: the largest size has to render and the next whole point has to
// be refused. A limit set too low fails the second check, one set too high fails the first.
TEST_P(MaxFontPointsTest, IsTheLargestSizeThatCanStillMakeAnImage)
{
    const std::int32_t pixelsPerInch = GetParam();
    const std::int32_t points = maxFontPoints(pixelsPerInch);
    // One pixel per character keeps the image as narrow as the settings do, and the real pixel
    // limit replaces the fake's smaller default.
    FakeSurface surface(1);
    surface.maxPixels = MaxImagePixels;
    EXPECT_NO_THROW(PaintStereoPair(U"", narrowestOneLine(pointsToHeight(points, pixelsPerInch)), surface));
    EXPECT_THROW(PaintStereoPair(U"", narrowestOneLine(pointsToHeight(points + 1, pixelsPerInch)), surface),
                 std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(PixelsPerInch, MaxFontPointsTest, testing::Values(72, 96, 120, 144, 192, 600),
                         [](const testing::TestParamInfo<std::int32_t>& instance) {
                             return std::to_string(instance.param);
                         });

TEST_F(FontPickerTest, TheSizeFieldAdmitsNoSizeTooLargeForAnImage)
{
    auto* size = child<QLineEdit>("sizeEdit");
    QPushButton* ok = okButton(dialog_);
    size->clear();
    keyClicks(size, QString::number(maxFontPoints(96)));
    EXPECT_TRUE(ok->isEnabled());
    // maxFontPoints(96) is 40265317 here, and 40265317 * 96 / 72 = 53687089.33, rounded down.
    EXPECT_EQ(dialog_.selectedFont().height, -53687089);

    size->clear();
    keyClicks(size, QString::number(maxFontPoints(96) + 1));
    EXPECT_FALSE(ok->isEnabled());
    // 40265318 is one too many, but its first seven digits, 4026531, were a valid size while it
    // was being typed. The font keeps that size after the last digit disables OK.
    EXPECT_EQ(dialog_.selectedFont().height, pointsToHeight(4026531, 96)) << "the last size admitted";

    size->clear();
    keyClicks(size, u"100663296"_s);
    EXPECT_EQ(size->text(), QStringLiteral("10066329")) << "a ninth digit is refused";
}

TEST(FontPickerHeightTest, ACellHeightOpensAtTheSizeItIsDrawnWith)
{
    FontDescription initial = startFont();
    const QFontMetrics metrics(matchFont(initial));
    // A positive height measures the whole cell, ascent plus descent, and a negative one the
    // characters alone. The cell of the 16-pixel font therefore has to lead back to 12 points and
    // be confirmed as -16.
    initial.height = metrics.ascent() + metrics.descent();
    FontPicker dialog(initial, 96);
    EXPECT_EQ(dialog.selectedFont().height, -16);
}

} // namespace
