/*
 * Works out in whole pixels where an eye's picture goes in its frame and where that frame goes in
 * the packed image. placeEye counts in the full-size frame's pixels, packedEyeFrame in the packed
 * image's, and leftEyePointInFrames joins the two by dividing by the squeeze.
 */
#include "EyeFrame.h"

#include <algorithm>

namespace dovrik {

FrameTooSmallError::FrameTooSmallError(PixelSize eye, PixelSize frame)
    : std::runtime_error("an eye's picture is larger than its frame"), eye_(eye), frame_(frame)
{
}

EyePlacement placeEye(PixelSize eye, PixelSize frame)
{
    // Must come before the divisions: it rules out a side of 0 and guarantees a factor of at least
    // 1. An 800 × 300 eye in a 1920 × 1080 frame gets min(2, 3) = 2, so left is 160 and top is
    // 240.
    if (eye.width < 1 || eye.height < 1 || eye.width > frame.width || eye.height > frame.height)
        throw FrameTooSmallError(eye, frame);
    EyePlacement placement;
    placement.factor = std::min(frame.width / eye.width, frame.height / eye.height);
    placement.left = (frame.width - placement.factor * eye.width) / 2;
    placement.top = (frame.height - placement.factor * eye.height) / 2;
    return placement;
}

PackedEyeFrame packedEyeFrame(const FrameFormat& format, int eye)
{
    const std::int64_t width = format.size.width;
    const std::int64_t height = format.size.height;
    switch (format.packing) {
    case FramePacking::SideBySide:
        return {eye * width, 0, width, height};
    case FramePacking::SideBySideHalf:
        // eye, 0 or 1, works as a multiplier: at a width of 1920 the right eye's half starts at
        // column 960.
        return {eye * (width / 2), 0, width / 2, height, 2, 1};
    case FramePacking::OverUnder:
        return {0, eye * height, width, height};
    case FramePacking::OverUnderHalf:
        return {0, eye * (height / 2), width, height / 2, 1, 2};
    case FramePacking::Rows:
        return {0, 0, width, height, 1, 1, Interleave::Rows, eye};
    case FramePacking::Columns:
        return {0, 0, width, height, 1, 1, Interleave::Columns, eye};
    case FramePacking::Checkerboard:
        break;
    }
    return {0, 0, width, height, 1, 1, Interleave::Checkerboard, eye};
}

FramePoint leftEyePointInFrames(const FrameFormat& format, PixelSize eye, FramePoint inEye)
{
    const EyePlacement placement = placeEye(eye, {format.size.width, format.size.height});
    const PackedEyeFrame frame = packedEyeFrame(format, 0);
    // The offset is enlarged and added before the squeeze divides, so that rounding happens once:
    // with left 160, factor 2 and x 5, a side-by-side half packing gives (160 + 10) / 2 = 85.
    return {frame.left + (placement.left + placement.factor * inEye.x) / frame.columnsPerPixel,
            frame.top + (placement.top + placement.factor * inEye.y) / frame.rowsPerPixel};
}

PixelSize packedSize(const FrameFormat& format)
{
    const std::int64_t width = format.size.width;
    const std::int64_t height = format.size.height;
    switch (format.packing) {
    case FramePacking::SideBySide:
        return {2 * width, height};
    case FramePacking::OverUnder:
        return {width, 2 * height};
    case FramePacking::SideBySideHalf:
    case FramePacking::OverUnderHalf:
    case FramePacking::Rows:
    case FramePacking::Columns:
    case FramePacking::Checkerboard:
        break;
    }
    return {width, height};
}

} // namespace dovrik
