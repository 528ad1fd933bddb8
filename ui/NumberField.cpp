#include "NumberField.h"

#include "IntegerText.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace dovrik {

namespace {

constexpr int ArrowButtonWidth = 15;
// A held arrow waits a little before it repeats, so that a click makes exactly one step.
constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 100;
// One notch of a common mouse wheel, in the eighths of a degree that QWheelEvent counts.
constexpr int WheelNotch = 120;

QToolButton* newArrowButton(Qt::ArrowType arrow, QWidget* field)
{
    auto* button = new QToolButton(field);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // Children inherit the line edit's text cursor otherwise.
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(RepeatDelayMs);
    button->setAutoRepeatInterval(RepeatIntervalMs);
    return button;
}

bool isTypable(QChar c)
{
    if ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-')
        return true;
    // Read at every key, so that a change of the regional settings applies at once.
    return QString(c) == QLocale().decimalPoint();
}

// Mirrors QLineEdit's own test for a key that inserts its text, so that exactly the keys that would
// reach the text are filtered and every editing or clipboard shortcut passes untouched.
bool insertsText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.category() != QChar::Other_Control;
}

} // namespace

NumberField::NumberField(std::int32_t minValue, std::int32_t maxValue, int maxLength, std::int32_t value,
                         SystemBeep beep, QWidget* parent)
    : QLineEdit(parent), minValue_(minValue), maxValue_(maxValue), maxLength_(maxLength), beep_(std::move(beep)),
      upButton_(newArrowButton(Qt::UpArrow, this)), downButton_(newArrowButton(Qt::DownArrow, this))
{
    // A drop would bypass both the length limit and the keyboard; the field takes none.
    setAcceptDrops(false);
    // As Qt's spin boxes: the wheel steps the field under the pointer and gives it the focus.
    setFocusPolicy(Qt::WheelFocus);
    setTextMargins(0, 0, ArrowButtonWidth, 0);
    connect(this, &QLineEdit::textChanged, this, &NumberField::changed);

    // Stepping on press rather than on click: the button repeats its press while held, and the
    // release after a hold must not add a step of its own.
    connect(upButton_, &QToolButton::pressed, this, [this] {
        setFocus(Qt::MouseFocusReason);
        stepUp();
    });
    connect(downButton_, &QToolButton::pressed, this, [this] {
        setFocus(Qt::MouseFocusReason);
        stepDown();
    });

    setValue(value);
    placeButtons();
}

std::int32_t NumberField::value() const
{
    try {
        return textToInteger(text().toStdString());
    } catch (const ConvertError&) {
        return minValue_;
    }
}

void NumberField::setValue(std::int32_t value)
{
    setClamped(value);
}

void NumberField::stepUp()
{
    setClamped(std::int64_t{value()} + 1);
}

void NumberField::stepDown()
{
    setClamped(std::int64_t{value()} - 1);
}

void NumberField::setClamped(std::int64_t value)
{
    // QLineEdit raises textChanged only when the text differs, which is the notification's rule.
    setText(QString::number(std::clamp<std::int64_t>(value, minValue_, maxValue_)));
}

int NumberField::room() const
{
    return maxLength_ - static_cast<int>(text().size() - selectedText().size());
}

bool NumberField::admits(const QString& typed) const
{
    return std::all_of(typed.begin(), typed.end(), isTypable) && typed.size() <= room();
}

void NumberField::paste(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    QString pasted = QGuiApplication::clipboard()->text(mode);
    const int free = std::max(0, room());
    if (pasted.size() > free) {
        pasted.truncate(free);
        if (!pasted.isEmpty() && pasted.back().isHighSurrogate())
            pasted.chop(1);
    }
    if (!pasted.isEmpty())
        insert(pasted);
}

void NumberField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepUp();
        event->accept();
        return;
    case Qt::Key_Down:
        stepDown();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        beep_();
        event->accept();
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (insertsText(*event) && !admits(event->text())) {
        beep_();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberField::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty() || admits(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    beep_();
    // The composition in progress stays; only the refused commit is dropped.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&withoutCommit);
    event->accept();
}

void NumberField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NumberField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void NumberField::focusOutEvent(QFocusEvent* event)
{
    // Left is where the focus has gone elsewhere, whatever the reason, another window included: a
    // click that brings this window back may move the focus on before the window is active, which
    // raises no focus event. The field's own context menu only borrows the keyboard.
    if (!hasFocus()) {
        const std::int32_t current = value();
        if (current < minValue_ || current > maxValue_)
            setValue(current);
    }
    QLineEdit::focusOutEvent(event);
}

void NumberField::wheelEvent(QWheelEvent* event)
{
    // Fine-grained wheels send parts of a notch; they add up to whole steps as Qt's spin box does.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / WheelNotch;
    wheelAngle_ -= steps * WheelNotch;
    for (int i = 0; i < steps; ++i)
        stepUp();
    for (int i = 0; i > steps; --i)
        stepDown();
    event->accept();
}

void NumberField::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButtons();
}

void NumberField::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        placeButtons();
}

void NumberField::placeButtons()
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect inside = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int left = inside.right() + 1 - ArrowButtonWidth;
    const int upHeight = inside.height() / 2;
    upButton_->setGeometry(left, inside.top(), ArrowButtonWidth, upHeight);
    downButton_->setGeometry(left, inside.top() + upHeight, ArrowButtonWidth, inside.height() - upHeight);
}

} // namespace dovrik
