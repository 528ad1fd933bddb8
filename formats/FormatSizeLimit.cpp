#include "FormatSizeLimit.h"

#include "FormatTable.h"

namespace dovrik {

// what() serves logs and debuggers; the user's text is made from the sizes and the format.
FormatSizeError::FormatSizeError(PixelSize size, ImageFileFormat format, PixelSize limit)
    : std::runtime_error("image size beyond the file format's"), size_(size), format_(format), limit_(limit)
{
}

std::optional<PixelSize> formatSizeLimit(ImageFileFormat format)
{
    const std::int64_t side = formatRow(format).largestSide;
    if (side == 0)
        return std::nullopt;
    return PixelSize{side, side};
}

void checkFormatSize(PixelSize size, ImageFileFormat format)
{
    const std::optional<PixelSize> limit = formatSizeLimit(format);
    if (limit && (size.width > limit->width || size.height > limit->height))
        throw FormatSizeError(size, format, *limit);
}

} // namespace dovrik
