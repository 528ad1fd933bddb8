// A view laid out once per change and painted only where it is looked at, so that what a change
// costs does not grow with the image: the preview of a long text. Its pixels are those of the whole
// view, area for area. It keeps one painted part, which it hands out again while that part covers
// what is asked for.
#pragma once

#include "AreaPainter.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace dovrik {

class PreviewPicture {
public:
    struct Part {
        const QImage& image;
        // The view's pixel that is the image's first.
        QPoint origin;
    };

    PreviewPicture();

    // A picture to show before anything is laid out: AreaPainter's outline.
    void showFrame(QSize size, Color background);
    // Takes the job as the view to show, or refuses it as AreaPainter::layOut does; the picture
    // then shows what it showed before.
    void layOut(const RenderJob& job);
    QSize size() const { return size_; }
    // Where the text begins in the view laid out (the top left corner before any).
    QPoint textStart() const;
    // Whether any character of the text laid out lies above or below the page.
    bool leavesThePage() const;
    // A painted part holding at least needed (as far as it lies on the view). When the part kept
    // does not, paints wanted (cut to the view) together with needed. Valid until the next call.
    // Throws ImageSizeError when the memory for the part is not there.
    Part part(const QRect& needed, const QRect& wanted);

private:
    struct Frame {
        QSize size;
        Color background;
    };

    AreaPainter painter_;
    std::optional<ViewPlan> plan_;
    std::optional<Frame> frame_;
    QSize size_;
    QRect painted_;
};

} // namespace dovrik
