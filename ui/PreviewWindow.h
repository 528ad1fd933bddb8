// The preview window: the rendered stereo pair in a scroll area ("scrollArea", holding the image view
// "imageView"), a view of the model of what a render reads. While it is shown, it renders every
// change of the model onto the drawing surface it owns.
#pragma once

#include "QtDrawingSurface.h"

#include <QWidget>

namespace dovrik {

class RenderModel;
class ImageView;

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreviewWindow(const RenderModel& model, QWidget* parent = nullptr);

    // Hides a shown window; renders and shows a hidden one, where and as large as it was last.
    void toggle();

    const QtDrawingSurface& surface() const { return surface_; }

protected:
    // Closing only hides the window; it keeps its place, size and image.
    void closeEvent(QCloseEvent* event) override;

private:
    // Renders the model onto the surface and shows the new image.
    void render();

    const RenderModel& model_;
    QtDrawingSurface surface_;
    ImageView* imageView_ = nullptr;
};

} // namespace dovrik
