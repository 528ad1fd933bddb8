// The main window's push button: Return and the keypad's Enter press it as Space does. Qt's button
// takes Enter only as a default or auto-default button, which it is in a dialog; the main window is
// no dialog.
#pragma once

#include <QPushButton>

namespace dovrik {

class PushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace dovrik
