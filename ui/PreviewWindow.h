// The preview window: the rendered stereo pair in a scroll box. It owns the one drawing surface
// every render paints and every save writes.
#pragma once

#include "surface/QtDrawingSurface.h"

#include <QWidget>

class QScrollArea;
class TImageView;
class TfrmPreview;

// The one preview window; null until its construction begins.
extern TfrmPreview* frmPreview;

class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPreview(QWidget* parent = nullptr);
    ~TfrmPreview() override;

    // Renders the main window's current settings onto the surface and shows the new image.
    void PreviewText();

    const QtDrawingSurface& Surface() const { return surface_; }

    QScrollArea* ScrollBox1 = nullptr;
    TImageView* img = nullptr;

protected:
    // Closing only hides the window; it keeps its place, size and image.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    QtDrawingSurface surface_;
};
