/*
 * Looks up the largest side a file format takes and holds a picture against it. checkFormatSize
 * asks formatSizeLimit, so the limit a caller can query is the one enforced and the one the error
 * carries.
 */
#include "FormatSizeLimit.h"

namespace dovrik {

namespace {

constexpr std::int64_t LargestJpegSide = 65500;
constexpr std::int64_t LargestPngSide = 1000000;
constexpr std::int64_t LargestGifSide = 65535;

} // namespace

// what() serves logs and debuggers; the user's text is made from the sizes and the format.
FormatSizeError::FormatSizeError(PixelSize size, ImageFileFormat format, PixelSize limit)
    : std::runtime_error("image size beyond the file format's"), size_(size), format_(format), limit_(limit)
{
}

std::optional<PixelSize> formatSizeLimit(ImageFileFormat format)
{
    switch (format) {
    case ImageFileFormat::Jpeg:
    case ImageFileFormat::Jps:
        return PixelSize{LargestJpegSide, LargestJpegSide};
    case ImageFileFormat::Png:
    case ImageFileFormat::Pns:
        return PixelSize{LargestPngSide, LargestPngSide};
    case ImageFileFormat::Gif:
        return PixelSize{LargestGifSide, LargestGifSide};
    case ImageFileFormat::Bmp:
        break;
    }
    return std::nullopt;
}

void checkFormatSize(PixelSize size, ImageFileFormat format)
{
    const std::optional<PixelSize> limit = formatSizeLimit(format);
    // Each side is compared on its own, and one equal to the limit passes: a JPEG 65,500 wide is
    // accepted, one 65,501 wide throws. Without a limit the test stops before reading it.
    if (limit && (size.width > limit->width || size.height > limit->height))
        throw FormatSizeError(size, format, *limit);
}

} // namespace dovrik
