/*
 * Drives a NumberField through Qt key, mouse, wheel, input method and focus events and checks the
 * resulting text, the number of changed notifications and the number of beeps. The fixture owns a
 * window holding the field and a neighbouring line edit; a test builds the field with make, shows
 * the window where focus or mouse clicks matter, sends its events, then compares text and
 * counters. Table rows feed the parameterised tests, and RowName labels them. Several tables run
 * through more than one input route, so that keys, buttons and menu entries have to agree.
 */
#include "NumberField.h"
#include "ActiveWindow.h"
#include "OffscreenApplication.h"
#include "QStringPrinter.h"
#include "TableRows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace dovrik;
using namespace Qt::StringLiterals;

namespace {

// Registered during static initialisation, because the fixture has a QWidget member and widgets
// need a running QApplication. googletest takes ownership of the environment. The C locale fixes
// the decimal separator to a full stop, which rows such as "1.5" and the refused comma depend on.
const auto* const application = testing::AddGlobalTestEnvironment(
    new OffscreenApplication<QApplication>([](QApplication&) { QLocale::setDefault(QLocale::c()); }));

// The range and the length are separate limits. maxLength counts characters, sign included, and
// bounds typing, commits and pastes; the range bounds setValue, steps and what remains when the
// focus leaves.
struct FieldShape {
    std::int32_t min;
    std::int32_t max;
    int maxLength;
};

// The widest and the narrowest of the main window's fields, and one whose range goes below zero.
constexpr FieldShape WordWrap{1, 1000, 4};
// The maximum "100" has one character more than maxLength allows, so the rows can show that
// setValue and steps still write it while typing stops at two characters.
constexpr FieldShape ShiftPixel{1, 100, 2};
// The longest text in range is "-10", which just fits the three characters.
constexpr FieldShape Signed{-10, 10, 3};

// Tables keep their text as plain char pointers. Rows with full-width digits or kana need the
// literals to be UTF-8 encoded, as this conversion assumes.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// One press and release per character: '\r' is Return, '\n' the keypad's Enter, '\b' Backspace;
// any other character is a key that types it.
void type(QWidget* widget, const QString& keys)
{
    // The loop goes by UTF-16 unit, so a character outside the basic plane would arrive as two
    // separate presses.
    for (const QChar c : keys) {
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        QString text(c);
        if (c == u'\r') {
            key = Qt::Key_Return;
        } else if (c == u'\n') {
            // '\n' only marks the keypad key in the table; the event itself carries "\r" as its
            // text, with the keypad modifier telling it apart from Return.
            key = Qt::Key_Enter;
            modifiers = Qt::KeypadModifier;
            text = QStringLiteral("\r");
        } else if (c == u'\b') {
            key = Qt::Key_Backspace;
        } else if (c.unicode() < 0x80) {
            // For printable ASCII, Qt's key codes equal the upper-case character code: 'a' becomes
            // 0x41, which is Key_A, while the text stays "a". Other characters keep Key_unknown
            // and can be recognised by their text alone.
            key = static_cast<Qt::Key>(c.toUpper().unicode());
        }
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(widget, &release);
    }
}

// Finds a button by the direction it shows, so the tests don't depend on object names or creation
// order. Gives null when the field has no such button.
QToolButton* arrow(NumberField* field, Qt::ArrowType type)
{
    for (QToolButton* button : field->findChildren<QToolButton*>()) {
        if (button->arrowType() == type)
            return button;
    }
    return nullptr;
}

// As a right click opens it; null when no menu came up.
QMenu* openContextMenu(NumberField* field)
{
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    // sendEvent returns only after the event is handled, so the field has to open its menu without
    // waiting for a choice. The menu is then found as a child of the field.
    QApplication::sendEvent(field, &event);
    return field->findChild<QMenu*>();
}

// googletest builds a new fixture for each test, so window, field and counters start afresh. Both
// line edits are children of window_, which deletes them; the raw pointers own nothing.
class NumberFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        window_.resize(200, 100);
        // Created before the field, and the only other widget meant to take the Tab focus. With
        // two stops the Tab order wraps, so Tab leads from the field to the neighbour and from
        // there back.
        neighbour_ = new QLineEdit(&window_);
        neighbour_->setGeometry(100, 10, 80, 21);
    }

    // The field starts with the given text; only what happens after that is counted.
    void make(FieldShape shape, const QString& text, bool selectAll = false)
    {
        // The starting value is only a placeholder that make replaces at once. The beep callback
        // writes to the fixture, which outlives the field.
        field_ = new NumberField(shape.min, shape.max, shape.maxLength, shape.min, [this] { ++beeps_; }, &window_);
        field_->setGeometry(10, 10, 57, 21);
        // Going through setText allows starting texts that a value could not give, such as "",
        // "1.5", "$10" or a number outside the range.
        field_->setText(text);
        if (selectAll)
            field_->selectAll();
        // Connected last, so that neither the construction nor the starting text counts as a
        // change.
        QObject::connect(field_, &NumberField::changed, [this] { ++changes_; });
    }

    // A widget has the focus only while its window is active, so tests that check hasFocus call
    // this first. Tests that just send events straight to the field can do without it.
    void show()
    {
        window_.show();
        activateWindow(window_);
    }

    QWidget window_;
    QLineEdit* neighbour_ = nullptr;
    NumberField* field_ = nullptr;
    int changes_ = 0;
    int beeps_ = 0;
};

TEST_F(NumberFieldTest, StartsWithItsValueClamped)
{
    EXPECT_EQ(NumberField(1, 1000, 4, 140, {}).text(), u"140"_s);
    EXPECT_EQ(NumberField(1, 100, 2, 500, {}).text(), u"100"_s);
}

struct ReadingCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

class NumberFieldReading : public NumberFieldTest, public testing::WithParamInterface<ReadingCase> {};

// Reading must neither clamp nor rewrite. "0" gives 0 although the minimum is 1, and "9999" gives
// 9999 although the maximum is 1000; text that isn't a number gives the minimum. The second check
// makes sure that value() left the text as it was.
TEST_P(NumberFieldReading, ReadsTheTextUnclampedOrGivesTheMinimum)
{
    make(WordWrap, utf8(GetParam().text));
    EXPECT_EQ(field_->value(), GetParam().value);
    EXPECT_EQ(field_->text(), utf8(GetParam().text));
}

// "5 " shows that a trailing blank spoils the number, giving the minimum 1, while leading blanks
// are skipped. "$A" and "0x10" are read as hexadecimal, 10 and 16.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberFieldReading,
    testing::Values(ReadingCase{"Empty", "", 1}, ReadingCase{"PlusAlone", "+", 1},
                    ReadingCase{"MinusAlone", "-", 1}, ReadingCase{"DecimalSeparator", "1.5", 1},
                    ReadingCase{"TrailingBlank", "5 ", 1}, ReadingCase{"LeadingBlanks", "  5", 5},
                    ReadingCase{"FullWidthDigit", "１", 1}, ReadingCase{"Zero", "0", 0},
                    ReadingCase{"Negative", "-7", -7}, ReadingCase{"AboveMaximum", "9999", 9999},
                    ReadingCase{"Hex", "$A", 10}, ReadingCase{"HexPrefix0x", "0x10", 16}),
    RowName);

struct SettingCase {
    const char* name;
    FieldShape shape;
    const char* start;
    std::int32_t value;
    const char* text;
    int changes;
};

class NumberFieldSetting : public NumberFieldTest, public testing::WithParamInterface<SettingCase> {};

// Whether something changed is decided by the text, not the number. Setting 5000 over "1000"
// clamps to the same text and stays silent; setting 16 over "$10" keeps the number but rewrites
// the text as "16", which notifies once.
TEST_P(NumberFieldSetting, ClampsWritesDecimalAndNotifiesOnlyOnChange)
{
    const SettingCase& row = GetParam();
    make(row.shape, utf8(row.start));
    field_->setValue(row.value);
    EXPECT_EQ(field_->text(), utf8(row.text));
    EXPECT_EQ(changes_, row.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NumberFieldSetting,
    testing::Values(SettingCase{"SameValue", WordWrap, "140", 140, "140", 0},
                    SettingCase{"ClampedToTheSameText", WordWrap, "1000", 5000, "1000", 0},
                    SettingCase{"BelowMinimum", WordWrap, "", 0, "1", 1},
                    SettingCase{"HexTextRewrittenInDecimal", WordWrap, "$10", 16, "16", 1},
                    SettingCase{"LongerThanMaxLength", ShiftPixel, "99", 100, "100", 1},
                    SettingCase{"NegativeLongerThanMaxLength", FieldShape{-10, 10, 1}, "", -9, "-9", 1},
                    SettingCase{"NoPlusSign", Signed, "", 7, "7", 1}),
    RowName);

// The three notifications are the typed 3 giving "123", the cut giving "", and the undo bringing
// "123" back. Selecting everything and setting an equal text add none.
TEST_F(NumberFieldTest, EveryEditNotifiesOnceAndTheSameTextNever)
{
    make(WordWrap, u"12"_s);
    field_->setText(u"12"_s);
    EXPECT_EQ(changes_, 0);

    type(field_, u"3"_s);
    field_->selectAll();
    QTest::keyClick(field_, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field_->text(), u""_s);
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field_->text(), u"123"_s);
    EXPECT_EQ(changes_, 3);
}

// beeps counts refused keys and changes counts accepted edits, so a row with several keys can
// expect both.
struct TypingCase {
    const char* name;
    FieldShape shape;
    const char* start;
    bool selectAll;
    const char* keys;
    const char* text;
    int beeps;
    int changes;
};

class NumberFieldTyping : public NumberFieldTest, public testing::WithParamInterface<TypingCase> {};

// Typing is checked for characters and length only. The range plays no part, which is why "-+."
// goes through in a field from 1 to 1000.
TEST_P(NumberFieldTyping, FiltersCharactersAndLength)
{
    const TypingCase& row = GetParam();
    make(row.shape, utf8(row.start), row.selectAll);
    type(field_, utf8(row.keys));
    EXPECT_EQ(field_->text(), utf8(row.text));
    EXPECT_EQ(beeps_, row.beeps);
    EXPECT_EQ(changes_, row.changes);
}

// In "-99" the sign and the first 9 fill the two characters and the second 9 is refused: two
// changes, one beep. A selection frees its room first, so typing 3 over a selected "12" is a
// single change. A Backspace with nothing to delete neither beeps nor notifies.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberFieldTyping,
    testing::Values(TypingCase{"Digits", WordWrap, "", false, "12", "12", 0, 2},
                    TypingCase{"SignsAndSeparatorUnchecked", WordWrap, "", false, "-+.", "-+.", 0, 3},
                    TypingCase{"SignAfterDigit", WordWrap, "1", false, "-", "1-", 0, 1},
                    TypingCase{"Letter", WordWrap, "12", false, "a", "12", 1, 0},
                    TypingCase{"Blank", WordWrap, "12", false, " ", "12", 1, 0},
                    TypingCase{"RefusedBetweenAccepted", WordWrap, "", false, "1x2", "12", 1, 2},
                    TypingCase{"Return", WordWrap, "12", false, "\r", "12", 1, 0},
                    TypingCase{"KeypadEnter", WordWrap, "12", false, "\n", "12", 1, 0},
                    TypingCase{"FullWidthDigit", WordWrap, "", false, "１", "", 1, 0},
                    TypingCase{"DoubleByte", WordWrap, "", false, "あ", "", 1, 0},
                    TypingCase{"CommaWhereTheSeparatorIsAFullStop", WordWrap, "", false, ",", "", 1, 0},
                    TypingCase{"Backspace", WordWrap, "12", false, "\b", "1", 0, 1},
                    TypingCase{"BackspaceOnEmpty", WordWrap, "", false, "\b", "", 0, 0},
                    TypingCase{"FullField", ShiftPixel, "12", false, "3", "12", 1, 0},
                    TypingCase{"SelectionMakesRoom", ShiftPixel, "12", true, "3", "3", 0, 1},
                    TypingCase{"TwoCharactersReachMinusNine", ShiftPixel, "", false, "-99", "-9", 1, 2},
                    TypingCase{"SetTextLongerThanMaxLength", ShiftPixel, "100", false, "1", "100", 1, 0}),
    RowName);

TEST_F(NumberFieldTest, DecimalSeparatorFollowsTheLocale)
{
    // A default-constructed QLocale is a copy of the current default, kept here to be put back.
    // The German locale is in force from before the field is built until the typing ends, and is
    // undone before the checks so that later tests see the C locale again.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    make(WordWrap, u"1"_s);
    // With the comma as separator the roles swap: the comma is accepted, giving "1,", and the full
    // stop is refused with one beep.
    type(field_, u",."_s);
    QLocale::setDefault(previous);
    EXPECT_EQ(field_->text(), u"1,"_s);
    EXPECT_EQ(beeps_, 1);
}

struct CommitCase {
    const char* name;
    const char* start;
    const char* commit;
    const char* text;
    int beeps;
    int changes;
};

class NumberFieldInputMethod : public NumberFieldTest, public testing::WithParamInterface<CommitCase> {};

// A commit is taken or refused as a whole, with one notification or one beep. "345" after "12" has
// room for two characters, yet nothing is inserted, unlike a paste, which is cut to fit.
TEST_P(NumberFieldInputMethod, FiltersCommitsLikeKeys)
{
    const CommitCase& row = GetParam();
    make(WordWrap, utf8(row.start));
    QInputMethodEvent event;
    event.setCommitString(utf8(row.commit));
    QApplication::sendEvent(field_, &event);
    EXPECT_EQ(field_->text(), utf8(row.text));
    EXPECT_EQ(beeps_, row.beeps);
    EXPECT_EQ(changes_, row.changes);
}

INSTANTIATE_TEST_SUITE_P(Rows, NumberFieldInputMethod,
                         testing::Values(CommitCase{"Digits", "", "12", "12", 0, 1},
                                         CommitCase{"FullWidthDigits", "", "１２", "", 1, 0},
                                         CommitCase{"Kana", "1", "あ", "1", 1, 0},
                                         CommitCase{"LongerThanTheRoom", "12", "345", "12", 1, 0}),
                         RowName);

struct PasteCase {
    const char* name;
    const char* start;
    bool selectAll;
    const char* clipboard;
    const char* text;
    int changes;
};

// Shares preparation and checks between the shortcut and the menu, so that both routes are held to
// the same rows.
class NumberFieldPaste : public NumberFieldTest, public testing::WithParamInterface<PasteCase> {
protected:
    void prepare()
    {
        const PasteCase& row = GetParam();
        // The clipboard is shared by the whole process, so each test fills it anew before the
        // field is used.
        QGuiApplication::clipboard()->setText(utf8(row.clipboard));
        make(WordWrap, utf8(row.start), row.selectAll);
    }
    void check()
    {
        const PasteCase& row = GetParam();
        EXPECT_EQ(field_->text(), utf8(row.text));
        EXPECT_EQ(changes_, row.changes);
        // Pasting stays silent even when the text is cut or there is no room at all.
        EXPECT_EQ(beeps_, 0);
    }
};

TEST_P(NumberFieldPaste, ThroughTheShortcut)
{
    prepare();
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    check();
}

TEST_P(NumberFieldPaste, ThroughTheContextMenu)
{
    prepare();
    QMenu* menu = openContextMenu(field_);
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions()) {
        // Compared by its beginning, since Qt may append the shortcut to the text of a standard
        // edit action.
        if (action->text().startsWith(u"&Paste"_s))
            paste = action;
    }
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    // No event loop runs here, so a deletion that closing the menu has posted would stay pending.
    // This carries it out before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    check();
}

// Pasted text is limited in length but not filtered: "a b" after "1" gives "1a b", exactly four
// characters. A full field takes nothing and doesn't notify, while a selected "1234" makes room
// for the first four characters of "98765".
INSTANTIATE_TEST_SUITE_P(Rows, NumberFieldPaste,
                         testing::Values(PasteCase{"CutToTheRoomLeft", "", false, "12345", "1234", 1},
                                         PasteCase{"NotFiltered", "1", false, "a b", "1a b", 1},
                                         PasteCase{"FullWidthNotFiltered", "", false, "１２３４５",
                                                   "１２３４", 1},
                                         PasteCase{"FullFieldTakesNothing", "1234", false, "5", "1234", 0},
                                         PasteCase{"ReplacesTheSelection", "1234", true, "98765", "9876", 1}),
                         RowName);

// "12" leaves room for two characters, so the paste gives "1298". One undo has to remove both at
// once, which makes two notifications in all.
TEST_F(NumberFieldTest, UndoTakesBackACutPaste)
{
    QGuiApplication::clipboard()->setText(u"98765"_s);
    make(WordWrap, u"12"_s);
    QTest::keyClick(field_, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(field_->text(), u"1298"_s);
    QTest::keyClick(field_, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field_->text(), u"12"_s);
    EXPECT_EQ(changes_, 2);
}

enum class Direction { Up, Down };

struct StepCase {
    const char* name;
    FieldShape shape;
    const char* start;
    Direction way;
    const char* text;
    int changes;
};

// Keys and buttons run the same rows, and a step must not beep, not even at a limit.
class NumberFieldStep : public NumberFieldTest, public testing::WithParamInterface<StepCase> {
protected:
    void check()
    {
        EXPECT_EQ(field_->text(), utf8(GetParam().text));
        EXPECT_EQ(changes_, GetParam().changes);
        EXPECT_EQ(beeps_, 0);
    }
};

TEST_P(NumberFieldStep, ThroughTheArrowKeys)
{
    make(GetParam().shape, utf8(GetParam().start));
    QTest::keyClick(field_, GetParam().way == Direction::Up ? Qt::Key_Up : Qt::Key_Down);
    check();
}

TEST_P(NumberFieldStep, ThroughTheArrowButtons)
{
    make(GetParam().shape, utf8(GetParam().start));
    show();
    QToolButton* button = arrow(field_, GetParam().way == Direction::Up ? Qt::UpArrow : Qt::DownArrow);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    check();
}

// A step starts from the unclamped value and clamps the result. Empty text counts as the minimum
// 1, so Up gives 2, while Down gives 0, clamped to 1, and still notifies because "" became "1".
// "9999" goes to 1000 even on Up. The rows with the largest and smallest 32-bit integers need a
// step that doesn't overflow before clamping.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberFieldStep,
    testing::Values(StepCase{"UpAtMaximum", WordWrap, "1000", Direction::Up, "1000", 0},
                    StepCase{"DownAtMinimum", WordWrap, "1", Direction::Down, "1", 0},
                    StepCase{"DownOnEmpty", WordWrap, "", Direction::Down, "1", 1},
                    StepCase{"UpOnEmpty", WordWrap, "", Direction::Up, "2", 1},
                    StepCase{"UpOnNoNumber", WordWrap, "1.5", Direction::Up, "2", 1},
                    StepCase{"Up", WordWrap, "140", Direction::Up, "141", 1},
                    StepCase{"Down", WordWrap, "140", Direction::Down, "139", 1},
                    StepCase{"UpAboveMaximum", WordWrap, "9999", Direction::Up, "1000", 1},
                    StepCase{"DownBelowMinimum", WordWrap, "-5", Direction::Down, "1", 1},
                    StepCase{"UpFromZero", WordWrap, "0", Direction::Up, "1", 1},
                    StepCase{"HexWrittenBackInDecimal", WordWrap, "$10", Direction::Up, "17", 1},
                    StepCase{"LeadingBlanks", WordWrap, "  5", Direction::Down, "4", 1},
                    StepCase{"UpFromLargestInteger", WordWrap, "2147483647", Direction::Up, "1000", 1},
                    StepCase{"DownFromSmallestInteger", WordWrap, "-2147483648", Direction::Down, "1", 1},
                    StepCase{"UpPastMaxLength", ShiftPixel, "99", Direction::Up, "100", 1},
                    StepCase{"DownBelowZero", Signed, "-3", Direction::Down, "-4", 1}),
    RowName);

TEST_F(NumberFieldTest, RepeatedKeyStepsOncePerPress)
{
    make(WordWrap, u"5"_s);
    for (int i = 0; i < 3; ++i) {
        // The first press is a plain one and the next two carry the auto-repeat flag, with no
        // release between them, as when a key is held down.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(field_, &press);
    }
    EXPECT_EQ(field_->text(), u"8"_s);
    EXPECT_EQ(changes_, 3);
}

TEST_F(NumberFieldTest, ArrowClickFocusesTheFieldAndTabSkipsTheArrows)
{
    make(WordWrap, u"5"_s);
    show();
    neighbour_->setFocus();
    QTest::mouseClick(arrow(field_, Qt::DownArrow), Qt::LeftButton);
    EXPECT_TRUE(field_->hasFocus());
    EXPECT_EQ(field_->text(), u"4"_s);

    // One Tab in each direction of the wrap must be enough; if an arrow took the Tab focus, it
    // would be the stop in between.
    QTest::keyClick(field_, Qt::Key_Tab);
    EXPECT_TRUE(neighbour_->hasFocus());
    QTest::keyClick(neighbour_, Qt::Key_Tab);
    EXPECT_TRUE(field_->hasFocus());
}

TEST_F(NumberFieldTest, HeldArrowRepeatsWithOneNotificationPerStep)
{
    make(WordWrap, u"5"_s);
    show();
    QToolButton* up = arrow(field_, Qt::UpArrow);
    QTest::mousePress(up, Qt::LeftButton);
    // Waits for at least four changes, because more than one repeat may pass between two polls.
    // The checks below therefore use the count actually reached.
    EXPECT_TRUE(QTest::qWaitFor([this] { return changes_ >= 4; }, 10000));
    // The release comes right after a repeat, so no further repeat is due: any step now is wrong.
    const int steps = changes_;
    QTest::mouseRelease(up, Qt::LeftButton);
    // Gives a repeat that was wrongly left running time to show itself. The value check then ties
    // every notification to one step: 5 plus the number of changes.
    QTest::qWait(300);
    EXPECT_EQ(changes_, steps);
    EXPECT_EQ(field_->value(), 5 + steps);
}

TEST_F(NumberFieldTest, HeldArrowStopsQuietlyAtTheLimit)
{
    make(WordWrap, u"998"_s);
    show();
    QToolButton* up = arrow(field_, Qt::UpArrow);
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return field_->text() == u"1000"_s; }, 10000));
    // From 998 two steps reach 1000. The button stays down for another half second, during which
    // further repeats must neither notify nor beep.
    QTest::qWait(500);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(field_->text(), u"1000"_s);
    EXPECT_EQ(changes_, 2);
    EXPECT_EQ(beeps_, 0);
}

struct LeavingCase {
    const char* name;
    const char* start;
    const char* text;
    int changes;
};

class NumberFieldLeaving : public NumberFieldTest, public testing::WithParamInterface<LeavingCase> {};

// Leaving corrects only text that reads as a number outside the range. Tab is used to leave, and
// the assertion makes sure that the focus really moved before the text is judged.
TEST_P(NumberFieldLeaving, SetsAValueOutsideTheRangeToTheNearerLimit)
{
    make(WordWrap, utf8(GetParam().start));
    show();
    field_->setFocus();
    QTest::keyClick(field_, Qt::Key_Tab);
    ASSERT_TRUE(neighbour_->hasFocus());
    EXPECT_EQ(field_->text(), utf8(GetParam().text));
    EXPECT_EQ(changes_, GetParam().changes);
}

// "$FFFF" is 65535 and becomes "1000". Empty text and "1.5" stay as they are although value()
// would give the minimum for them, and "$10" is in range, so it isn't rewritten in decimal.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberFieldLeaving,
    testing::Values(LeavingCase{"AboveMaximum", "9999", "1000", 1}, LeavingCase{"Zero", "0", "1", 1},
                    LeavingCase{"Negative", "-5", "1", 1}, LeavingCase{"HexAboveMaximum", "$FFFF", "1000", 1},
                    LeavingCase{"Empty", "", "", 0}, LeavingCase{"NoNumber", "1.5", "1.5", 0},
                    LeavingCase{"InRangeKeptAsTyped", "$10", "$10", 0}),
    RowName);

TEST_F(NumberFieldTest, ItsOwnContextMenuDoesNotLeaveTheField)
{
    make(WordWrap, u"9999"_s);
    show();
    field_->setFocus();
    QMenu* menu = openContextMenu(field_);
    ASSERT_NE(menu, nullptr);
    // Makes sure the menu is really open as a popup; otherwise the unchanged text would prove
    // nothing. Neither opening nor closing it may clamp the 9999.
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_EQ(field_->text(), u"9999"_s);
    menu->close();
    EXPECT_TRUE(field_->hasFocus());
    EXPECT_EQ(field_->text(), u"9999"_s);
    EXPECT_EQ(changes_, 0);
}

// The windows around a focused field, for the ways the focus can leave it through them.
struct AroundTheField {
    QWidget& window;
    QWidget& neighbour;
    QWidget& other;
};

// Each route as the platform reports its steps. The activation comes after the event that caused
// it, so a click into the field's window can move the focus there before the window is active,
// with no focus event on the way.
struct WindowRouteCase {
    const char* name;
    std::function<void(const AroundTheField&)> route;
};

const WindowRouteCase windowRoutes[] = {
    {"AnotherWindowActivated", [](const AroundTheField& around) { activateWindow(around.other); }},
    {"AnotherProgramActivated", [](const AroundTheField&) { QApplication::setActiveWindow(nullptr); }},
    {"NeighbourClickedWhileTheWindowIsInactive",
     [](const AroundTheField& around) {
         // The order matters: the other window is active when the click arrives, and the field's
         // own window is activated only afterwards, with the focus already set to the neighbour.
         activateWindow(around.other);
         QTest::mouseClick(&around.neighbour, Qt::LeftButton);
         activateWindow(around.window);
         EXPECT_TRUE(around.neighbour.hasFocus());
     }},
};

class NumberFieldLeavingThroughWindows : public NumberFieldTest,
                                         public testing::WithParamInterface<WindowRouteCase> {};

// Whatever the route, the value must be clamped exactly once, even where the focus moves in
// several steps.
TEST_P(NumberFieldLeavingThroughWindows, SetsAValueOutsideTheRangeToTheNearerLimit)
{
    make(WordWrap, u"9999"_s);
    show();
    field_->setFocus();
    ASSERT_TRUE(field_->hasFocus());
    QWidget other;
    other.resize(100, 100);
    other.show();
    GetParam().route({window_, *neighbour_, other});
    EXPECT_FALSE(field_->hasFocus());
    EXPECT_EQ(field_->text(), u"1000"_s);
    EXPECT_EQ(changes_, 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, NumberFieldLeavingThroughWindows, testing::ValuesIn(windowRoutes), RowName);

struct WheelCase {
    const char* name;
    const char* start;
    // The vertical angle of each wheel event, in eighths of a degree: 120 is one notch up.
    std::vector<int> angles;
    const char* text;
    int changes;
};

// Builds an event at the centre of the widget with a vertical angle only: no pixel distance,
// buttons, modifiers or scroll phase.
QWheelEvent wheelEventAt(QWidget* widget, int angle)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    return QWheelEvent(at, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

class NumberFieldWheel : public NumberFieldTest, public testing::WithParamInterface<WheelCase> {};

TEST_P(NumberFieldWheel, StepsLikeTheArrowKeysWithinTheRange)
{
    make(WordWrap, utf8(GetParam().start));
    for (const int angle : GetParam().angles) {
        QWheelEvent event = wheelEventAt(field_, angle);
        QApplication::sendEvent(field_, &event);
        // Accepted even when nothing changes, at a limit or on part of a notch, so that the event
        // isn't passed on to the parent widget.
        EXPECT_TRUE(event.isAccepted());
    }
    EXPECT_EQ(field_->text(), utf8(GetParam().text));
    EXPECT_EQ(changes_, GetParam().changes);
    EXPECT_EQ(beeps_, 0);
}

// Angles add up across events: four times 40 is 160, one step with 40 left over, while 60, -60 and
// 60 end at 60 and never reach a notch. An event of 360 makes three steps with a notification
// each. From 3, four notches down change the text twice and then rest at 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumberFieldWheel,
    testing::Values(WheelCase{"NotchUp", "140", {120}, "141", 1},
                    WheelCase{"NotchDown", "140", {-120}, "139", 1},
                    WheelCase{"EachNotchOfOneEventIsAStep", "140", {360}, "143", 3},
                    WheelCase{"UpAtMaximum", "1000", {120}, "1000", 0},
                    WheelCase{"DownStopsAtTheMinimum", "3", {-120, -120, -120, -120}, "1", 2},
                    WheelCase{"UpAboveMaximum", "9999", {120}, "1000", 1},
                    WheelCase{"UpOnEmpty", "", {120}, "2", 1},
                    WheelCase{"FineStepsAddUpToANotch", "140", {40, 40, 40, 40}, "141", 1},
                    WheelCase{"FineStepsBackAndForth", "140", {60, -60, 60}, "140", 0}),
    RowName);

TEST_F(NumberFieldTest, WheelOverAnArrowTakesTheFocusAndSteps)
{
    make(WordWrap, u"140"_s);
    show();
    neighbour_->setFocus();
    QToolButton* up = arrow(field_, Qt::UpArrow);
    // The wheel turns down over the Up arrow, so the expected 139 shows that the wheel's direction
    // decides and not the arrow beneath it.
    QWheelEvent event = wheelEventAt(up, -120);
    // As the platform delivers it: the event goes to the widget under the pointer and travels up.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Calls notify directly because sendEvent would clear the spontaneous flag just set.
    QApplication::instance()->notify(up, &event);
    EXPECT_TRUE(field_->hasFocus());
    EXPECT_EQ(field_->text(), u"139"_s);
    EXPECT_EQ(changes_, 1);
}

TEST_F(NumberFieldTest, ArrowsSitStackedInsideTheRightEndClearOfTheText)
{
    make(WordWrap, u"1000"_s);
    show();
    QToolButton* up = arrow(field_, Qt::UpArrow);
    QToolButton* down = arrow(field_, Qt::DownArrow);
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(up->width(), 15);
    EXPECT_EQ(down->width(), 15);
    EXPECT_TRUE(field_->rect().contains(up->geometry()));
    EXPECT_TRUE(field_->rect().contains(down->geometry()));
    EXPECT_EQ(up->x(), down->x());
    // bottom() is the last row inside the rectangle, so this lets the two arrows share at most one
    // row of pixels.
    EXPECT_LE(up->geometry().bottom(), down->y());
    EXPECT_GE(up->x(), field_->width() / 2);
    // setText leaves the cursor behind the last character, so the cursor rectangle marks where the
    // text ends. "1000" is as many characters as this field lets a user type.
    EXPECT_LE(field_->inputMethodQuery(Qt::ImCursorRectangle).toRect().right(), up->x());
}

} // namespace
