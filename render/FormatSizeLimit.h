// Which image sizes each file format can hold, checked once the view is laid out and before any of
// it is painted: an encoder refuses a picture it cannot hold only after the whole of it has been
// painted, and says nothing of why. Plain C++: the text a user reads is made where the error is shown.
#pragma once

#include "ImageFileFormat.h"
#include "PixelSize.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace dovrik {

// A picture larger than its file's format holds: its size, the format and the largest the format
// holds. For Gif the picture is one eye's, which each of the animation's frames shows.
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

// The largest picture a file of format holds, where that is less than the image size limit admits:
// 65,500 pixels a side for JPEG (the most libjpeg encodes, a little under the 65,535 its 16-bit
// fields hold), 1,000,000 for PNG (the most libpng writes unless told otherwise, where the format
// holds 2^31 - 1), 65,535 for GIF (its 16-bit fields); nothing for a bitmap, whose 32-bit fields
// hold any image the limit admits.
std::optional<PixelSize> formatSizeLimit(ImageFileFormat format);

// Throws FormatSizeError for a picture of size (one eye's for Gif) that a file of format cannot hold.
void checkFormatSize(PixelSize size, ImageFileFormat format);

} // namespace dovrik
