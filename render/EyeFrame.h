// Where one eye's picture stands in a frame for a 3D screen, and how large the packed frames are.
// Plain C++.
#pragma once

#include "FramePacking.h"
#include "PixelSize.h"

#include <cstdint>
#include <stdexcept>

namespace dovrik {

// An eye's picture larger than its frame either way: enlarging is whole-numbered and shrinking
// would blur the text, so the frame is refused.
class FrameTooSmallError : public std::runtime_error {
public:
    FrameTooSmallError(PixelSize eye, PixelSize frame);
    PixelSize eye() const { return eye_; }
    PixelSize frame() const { return frame_; }

private:
    PixelSize eye_;
    PixelSize frame_;
};

// Enlarged by the largest whole factor that fits (each pixel a factor × factor block, so that text
// stays crisp), and centred; an odd remainder puts the extra pixel right and below.
struct EyePlacement {
    std::int64_t factor = 1;
    std::int64_t left = 0;
    std::int64_t top = 0;

    // For the tests, which state whole placements.
    friend bool operator==(const EyePlacement&, const EyePlacement&) = default;
};

// Throws FrameTooSmallError for an eye wider or taller than the frame.
EyePlacement placeEye(PixelSize eye, PixelSize frame);

// Which of an interleaved frame's pixels an eye's frame shows: those whose row, column, or row and
// column together have its eye's parity (the left eye's even, the right eye's odd).
enum class Interleave { None, Rows, Columns, Checkerboard };

// Where one eye's frame lies in the packed frames (left eye 0, right eye 1), and how many of the
// frame's columns and rows each pixel there stands for: 2 columns in a side-by-side half packing, 2
// rows in an over-under half packing, else 1. In an interleaved packing both eyes' frames cover the
// whole frame, each showing its share of the pixels.
struct PackedEyeFrame {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    int columnsPerPixel = 1;
    int rowsPerPixel = 1;
    Interleave interleave = Interleave::None;
    // The parity of the pixels this eye's frame shows when interleaved.
    int parity = 0;

    // Whether this eye's frame shows the packed frames' pixel (x, y), which lies on it.
    bool shows(std::int64_t x, std::int64_t y) const
    {
        switch (interleave) {
        case Interleave::None:
            return true;
        case Interleave::Rows:
            return (y & 1) == parity;
        case Interleave::Columns:
            return (x & 1) == parity;
        case Interleave::Checkerboard:
            break;
        }
        return ((x + y) & 1) == parity;
    }

    friend bool operator==(const PackedEyeFrame&, const PackedEyeFrame&) = default;
};

PackedEyeFrame packedEyeFrame(const FrameFormat& format, int eye);

// A pixel of the packed frames.
struct FramePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;

    friend bool operator==(const FramePoint&, const FramePoint&) = default;
};

// Where the pixel at inEye of the left eye's picture, eye large, lies in the packed frames once the
// picture is placed (and squeezed in a half packing): its top left corner. Throws FrameTooSmallError
// as placeEye does.
FramePoint leftEyePointInFrames(const FrameFormat& format, PixelSize eye, FramePoint inEye);

// Full packings put two frames side by side (2W × H) or one above the other (W × 2H); half packings
// squeeze each into half the frame, so that the pair is one frame (W × H), as the interleaved ones
// are.
PixelSize packedSize(const FrameFormat& format);

} // namespace dovrik
