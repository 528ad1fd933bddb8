// The preview's image control: shows the view's image from its top-left corner at a zoom that starts
// at one image pixel on each device pixel whatever the screen's scaling, since a stereo pair
// stretched by 1.5 would show a one-pixel shift as one or two screen pixels. Enlarged by a whole
// factor, each image pixel is a block of device pixels, so that the text stays crisp; other zooms
// (fitting the window, shrinking) are drawn smoothly. It asks the view only for the part it shows,
// with a margin round it so that scrolling a little finds it painted already. The zoom changes only
// what the control shows, never an image written or copied.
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

    // Device pixels shown for each image pixel.
    double zoom() const { return zoom_; }
    // The smallest zoom at which room device pixels show an image of size: shrunk further, they would
    // show (and paint at every key) more than about 20 million of its pixels, 80 MB, as the whole
    // image of a long text would be. 0 for an image no larger than that.
    static double smallestZoom(QSizeF room, QSize image);
    void setZoom(double zoom);
    // Where an image pixel's top left corner lies in the control, and the image pixel at a point.
    QPointF controlPoint(QPointF imagePoint) const;
    QPointF imagePoint(QPointF controlPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The widget's rectangle in device pixels, from a whole device pixel on.
    QRect devicePixels(const QRect& rect) const;
    // The image pixels that the device pixels of area show, whole.
    QRect imagePixels(const QRect& area) const;

    PreviewPicture& view_;
    double zoom_ = 1;
};

} // namespace dovrik
