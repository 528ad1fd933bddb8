// The two eyes' pictures packed into the frames a 3D screen takes, on the Qt surface's images.
#pragma once

#include "FramePacking.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

namespace dovrik {

// One eye's picture over an area of it; the image's first pixel is the area's first.
using EyePicture = std::function<QImage(const QRect& area)>;

// The pixels over area (in the packed frames, which are packedSize(format) large) of both eyes'
// pictures, eye × eye pixels each, in their frames: each placed as placeEye places it on the
// background, every pixel repeated into a factor × factor block, the left eye left or on top. A half
// packing averages each frame's pairs of columns (side by side) or rows (over-under), as a screen
// stretches them back; an interleaved one takes the even rows, columns or checkerboard squares of one
// pixel from the left eye's frame and the odd ones from the right eye's. Asks each eye only for the part of
// its picture that area shows. Throws FrameTooSmallError for an eye larger than its frame, and std::bad_alloc
// when the memory for the pixels is not there.
QImage packedFrameArea(const FrameFormat& format, QSize eye, QColor background, const QRect& area,
                       const EyePicture& leftEye, const EyePicture& rightEye);

} // namespace dovrik
