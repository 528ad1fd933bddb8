// Which image sizes a render may have: at least one pixel each way and at most 1 GiB at 4 bytes a
// pixel. A number field typed half-way can ask for gigabytes; the user gets an error instead of a
// machine that swaps. Plain C++: the text a user reads is made where the error is shown.
#pragma once

#include "PixelSize.h"

#include <cstdint>
#include <stdexcept>

namespace dovrik {

inline constexpr std::int64_t MaxImageBytes = std::int64_t{1} << 30;
inline constexpr std::int64_t BytesPerPixel = 4;
inline constexpr std::int64_t MaxImagePixels = MaxImageBytes / BytesPerPixel;

// An image size that the limit refuses, or whose pixels a surface cannot allocate.
class ImageSizeError : public std::runtime_error {
public:
    enum class Kind { TooSmall, TooLarge, NoMemory };

    ImageSizeError(PixelSize size, Kind kind);

    PixelSize size() const { return size_; }
    Kind kind() const { return kind_; }

private:
    PixelSize size_;
    Kind kind_;
};

// The most rows an image of this width (1 or more) may have.
std::int64_t tallestImageHeight(std::int64_t width);

// Throws ImageSizeError (TooSmall, TooLarge) for a size the limit refuses. Allocates nothing, so
// that a view which paints only parts of its image refuses the same images as a whole render does.
void checkImageSize(PixelSize size);

} // namespace dovrik
