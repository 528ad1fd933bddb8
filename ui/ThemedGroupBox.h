// The group box of the main window's settings. Where a visual style is in force it draws its frame
// and caption through the visual-styles library and lets its buttons, check boxes and labels show
// that background through their own; elsewhere it draws the classic etched frame.
#pragma once

#include <QGroupBox>

#include <memory>

namespace dovrik {

class Theme;
class ThemeLibrary;

class ThemedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    // The library draws the themed look; it outlives the box.
    ThemedGroupBox(const QString& caption, const ThemeLibrary& themeLibrary, QWidget* parent = nullptr);
    ~ThemedGroupBox() override;

    // Whether the box holds theme data from the library.
    bool hasTheme() const { return theme_ != nullptr; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The box has theme data, its frame is the three-dimensional one, and a visual style is in
    // force. Tested anew at every use, so that a switch of style shows at the next painting.
    bool themed() const;
    // Closes the data the box holds, then opens it anew.
    void openTheme();
    void eraseBackground(QPainter& painter) const;
    // False, with nothing but the erase drawn over, when a measurement or the frame fails.
    bool paintThemed(QPainter& painter);
    void paintClassic(QPainter& painter) const;

    const ThemeLibrary& themeLibrary_;
    std::unique_ptr<Theme> theme_;
};

} // namespace dovrik
