// A lowered panel filled with one colour, resolved when painted so that a system colour follows the
// palette. A click on it opens the colour picker it stands for.
#pragma once

#include "Color.h"

#include <QFrame>

namespace dovrik {

class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(Color color, QWidget* parent = nullptr);

    Color color() const { return color_; }
    void setColor(Color color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Color color_;
};

} // namespace dovrik
