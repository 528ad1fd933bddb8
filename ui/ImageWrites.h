// The image files the windows write, each on every processor on threads of its own while the event
// loop turns: the windows repaint and take typing during a long save, and one file is written at a
// time. The save button and the preview's export follow busyChanged.
#pragma once

#include "ImageFileFormat.h"
#include "RenderJob.h"

#include <QObject>

#include <cstdint>
#include <string>

class QWidget;

namespace dovrik {

class ImageWrites : public QObject {
    Q_OBJECT
public:
    explicit ImageWrites(QObject* parent = nullptr) : QObject(parent) {}

    bool busy() const { return busy_; }

    // Writes the job's image to path as writeImageFile does, at pixelsPerInch, and returns once the
    // file is written or has failed, throwing what writeImageFile throws; meanwhile the event loop
    // turns. A write that takes longer than half a second shows a box over parent that says so,
    // which goes when it ends. Only while not busy.
    void write(QWidget* parent, const RenderJob& job, ImageFileFormat format, const std::string& path,
               std::int32_t pixelsPerInch);

signals:
    void busyChanged(bool busy);

private:
    bool busy_ = false;
};

} // namespace dovrik
