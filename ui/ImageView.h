// The preview's image control: shows the view's image at its natural size from its top-left corner,
// one image pixel on each device pixel whatever the screen's scaling, since a stereo pair stretched
// by 1.5 would show a one-pixel shift as one or two screen pixels. It asks the view only for the
// part it shows, with a margin round it so that scrolling a little finds it painted already.
#pragma once

#include <QWidget>

namespace dovrik {

class PreviewPicture;

class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(PreviewPicture& view, QWidget* parent = nullptr);

    // Takes the image's size and repaints; called after every change of the picture.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The widget's rectangle in device pixels, from a whole device pixel on.
    QRect devicePixels(const QRect& rect) const;

    PreviewPicture& view_;
};

} // namespace dovrik
