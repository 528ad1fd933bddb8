// The number field of the main window: a line edit with two 15-pixel arrow buttons inside its right
// end. Its value follows from its text by the program's integer syntax, which Qt's spin box does
// not share (it refuses half-typed values and clamps while typing), hence a widget of our own.
#pragma once

#include "SystemBeep.h"

#include <QClipboard>
#include <QLineEdit>

#include <cstdint>

class QToolButton;

namespace dovrik {

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    // beep sounds for every key and input-method commit that the field refuses.
    NumberField(std::int32_t minValue, std::int32_t maxValue, int maxLength, std::int32_t value, SystemBeep beep,
                QWidget* parent = nullptr);

    // The text read as an integer; the minimum when it is none. Not clamped.
    std::int32_t value() const;
    // Clamps, then shows the value in plain decimal. maxLength does not limit it.
    void setValue(std::int32_t value);
    void stepUp();
    void stepDown();

signals:
    // Once per change of the text, whatever its cause; never when the text stays the same.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setClamped(std::int64_t value);
    // How many characters typing or pasting may still add, the selection counting as free.
    int room() const;
    // Whether typed text (a key's or an input method's) may go into the field as a whole.
    bool admits(const QString& typed) const;
    void paste(QClipboard::Mode mode);
    void placeButtons();

    std::int32_t minValue_;
    std::int32_t maxValue_;
    // Kept apart from QLineEdit's own limit, which would also cut what setValue writes.
    int maxLength_;
    SystemBeep beep_;
    QToolButton* upButton_;
    QToolButton* downButton_;
    // The part of a wheel notch turned so far and not yet stepped.
    int wheelAngle_ = 0;
};

} // namespace dovrik
