// The preview's image control: shows the drawing surface's image at its natural size from its
// top-left corner, one image pixel on each device pixel whatever the screen's scaling, since a
// stereo pair stretched by 1.5 would show a one-pixel shift as one or two screen pixels. It paints
// straight from the surface's QImage, because turning the image into a pixmap on every render would
// copy all of it as soon as the next render writes to it.
#pragma once

#include <QWidget>

namespace dovrik {

class QtDrawingSurface;

class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(const QtDrawingSurface& surface, QWidget* parent = nullptr);

    // Takes the image's size and repaints; called after every change of the picture.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QtDrawingSurface& surface_;
};

} // namespace dovrik
