// Image files written by Qt's encoders, which take the picture whole, through the safe writer.
#pragma once

#include "SafeFileWriter.h"

#include <QImage>

#include <cstdint>
#include <string>

namespace dovrik {

// Sets the image's density as the encoders write it (dots per metre, rounded) from pixelsPerInch,
// held to largestPerInch where the file's field holds no more: an encoder would wrap a larger one
// round to a small one.
void setPixelsPerInch(QImage& image, std::int64_t pixelsPerInch, std::int64_t largestPerInch);

// Encodes image with Qt's encoder of that name (at quality, or -1 for the encoder's own) and writes
// it to path. The target is checked before anything is encoded, as the bitmap writer checks it
// first. Throws FileCreateError, and WriteError for a failed write or encoder; the file then stays
// as it was.
void writeEncodedFile(const QImage& image, const char* encoder, int quality, const std::string& path,
                      SpecialTarget special);

} // namespace dovrik
