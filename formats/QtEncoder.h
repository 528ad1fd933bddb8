// Image files written by Qt's encoders, which take the picture whole, through the safe writer.
#pragma once

#include "SafeFileWriter.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>

namespace dovrik {

// pixelsPerInch in pixels per metre, rounded, as PNG's pHYs and Qt's images count density, held to
// largestPerInch where the file's field holds no more (a larger one would wrap round to a small one),
// and to what a 31-bit field holds.
std::int32_t pixelsPerMetre(std::int64_t pixelsPerInch, std::int64_t largestPerInch);

// Sets the image's density as the encoders write it, from pixelsPerMetre.
void setPixelsPerInch(QImage& image, std::int64_t pixelsPerInch, std::int64_t largestPerInch);

// The bytes of image as Qt's encoder of that name writes them at quality (or -1 for the encoder's
// own). Throws WriteError naming path, with no system reason, when the encoder fails.
QByteArray encodedImage(const QImage& image, const char* encoder, int quality, const std::string& path);

// Encodes image with Qt's encoder of that name (at quality, or -1 for the encoder's own) and writes
// it to path. The target is checked before anything is encoded, as the bitmap writer checks it
// first. Throws FileCreateError, and WriteError for a failed write or encoder; the file then stays
// as it was.
void writeEncodedFile(const QImage& image, const char* encoder, int quality, const std::string& path,
                      SpecialTarget special);

} // namespace dovrik
