// The preview window: the rendered image in a scroll area ("scrollArea", holding the image view
// "imageView"), a view of the model of what a render reads. While it is shown, it renders every
// change of the model onto the drawing surface it owns, in the model's view mode. Its context menu
// (right click or the Menu key) chooses the view mode ("parallelAction", "crossAction",
// "anaglyphAction"), copies the image ("copyAction", Ctrl+C) and exports it ("exportAction", Ctrl+E).
#pragma once

#include "Dialogs.h"
#include "QtDrawingSurface.h"
#include "ViewMode.h"

#include <QWidget>

class QActionGroup;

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

signals:
    // The user chose a view mode in the context menu. The window only views the model; whoever owns
    // the model sets the mode, and the check mark follows the model.
    void viewModeChosen(ViewMode mode);

protected:
    // Closing only hides the window; it keeps its place, size and image.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    // Renders the model onto the surface and shows the new image.
    void render();
    // Puts the check mark on the model's view mode.
    void showViewMode();
    // Puts the image of the model in its view mode on the clipboard.
    void copyImage();
    // Asks for a file and a format and writes the image of the model there.
    void exportImage();

    const RenderModel& model_;
    QtDrawingSurface surface_;
    ImageView* imageView_ = nullptr;
    QActionGroup* viewModes_ = nullptr;
    // The export dialog's name and filter, kept for the run.
    ExportDialogState exportState_;
};

} // namespace dovrik
