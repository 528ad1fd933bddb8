// The two eyes' pictures packed into the frames a 3D screen takes, on the Qt surface's images.
#pragma once

#include "FramePacking.h"

#include <QColor>
#include <QImage>

namespace dovrik {

// One eye's picture in a frame of frameWidth × frameHeight on the background, as placeEye places
// it, each pixel enlarged to a block by repetition. Throws FrameTooSmallError, and std::bad_alloc
// when the frame's memory is not there.
QImage eyeInFrame(const QImage& eye, int frameWidth, int frameHeight, QColor background);

// Both eyes in their frames, left eye left or on top; a half packing averages each frame's pairs of
// columns (side by side) or rows (over-under), as a screen stretches them back; of an odd frame width
// (height) the last column (row) is dropped, so callers ask for even ones.
QImage packedFrame(const QImage& leftEye, const QImage& rightEye, const FrameFormat& format,
                   QColor background);

} // namespace dovrik
