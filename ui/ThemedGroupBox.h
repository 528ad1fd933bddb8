// The group box of the main window's settings. Where a visual style is in force it draws its frame
// and caption through the visual-styles library and lets its buttons, check boxes and labels show
// that background through their own; elsewhere it draws the classic etched frame.
#pragma once

#include "UxTheme.h"

#include <QGroupBox>

namespace dovrik {

class ThemedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ThemedGroupBox(const QString& caption, QWidget* parent = nullptr);
    ~ThemedGroupBox() override;

    // The theme handle of the box; null while it has none.
    uxtheme::HTHEME theme() const { return theme_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The library is loaded with what the box calls, the box has a theme handle, its frame is the
    // three-dimensional one, and a visual style is in force. Tested anew at every use, so that a
    // switch of style shows at the next painting.
    bool themed() const;
    void openTheme();
    void closeTheme();
    void eraseBackground(QPainter& painter) const;
    // False, with nothing but the erase drawn over, when a measurement or the frame fails.
    bool paintThemed(QPainter& painter);
    void paintClassic(QPainter& painter) const;

    uxtheme::HTHEME theme_ = nullptr;
};

} // namespace dovrik
