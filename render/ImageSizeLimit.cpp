#include "ImageSizeLimit.h"

namespace dovrik {

// what() serves logs and debuggers; the user's text is made from the kind and the size.
ImageSizeError::ImageSizeError(PixelSize size, Kind kind)
    : std::runtime_error("image size refused"), size_(size), kind_(kind)
{
}

std::int64_t tallestImageHeight(std::int64_t width)
{
    return MaxImagePixels / width;
}

void checkImageSize(PixelSize size)
{
    if (size.width < 1 || size.height < 1)
        throw ImageSizeError(size, ImageSizeError::Kind::TooSmall);
    // Dividing instead of multiplying keeps the test exact for any two 64-bit sides.
    if (size.height > tallestImageHeight(size.width))
        throw ImageSizeError(size, ImageSizeError::Kind::TooLarge);
}

} // namespace dovrik
