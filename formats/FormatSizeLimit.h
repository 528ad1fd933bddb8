// Which image sizes each file format can hold, checked once the view is laid out and before any of
// it is painted: an encoder refuses a picture it cannot hold only after the whole of it has been
// painted, and says nothing of why. The text a user reads is made where the error is shown.
#pragma once

#include "ImageFileFormat.h"
#include "PixelSize.h"

#include <optional>
#include <stdexcept>

namespace dovrik {

// A picture larger than its file's format holds: its size, the format and the largest the format
// holds. For a format whose picture is one eye's (the wiggle GIF, MPO), the size is that eye's.
class FormatSizeError : public std::runtime_error {
public:
    FormatSizeError(PixelSize size, ImageFileFormat format, PixelSize limit);

    PixelSize size() const { return size_; }
    ImageFileFormat format() const { return format_; }
    PixelSize limit() const { return limit_; }

private:
    PixelSize size_;
    ImageFileFormat format_;
    PixelSize limit_;
};

// The largest picture a file of format holds, where that is less than the image size limit admits
// (the format table's largestSide); nothing for one that holds any image the limit admits.
std::optional<PixelSize> formatSizeLimit(ImageFileFormat format);

// Throws FormatSizeError for a picture of size that a file of format cannot hold.
void checkFormatSize(PixelSize size, ImageFileFormat format);

} // namespace dovrik
