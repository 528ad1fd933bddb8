#include "JpegFormat.h"

#include "QtEncoder.h"

namespace dovrik {

namespace {

// Quality 95 keeps the fine strokes of small text and the one-pixel shifts that make the depth.
constexpr int JpegQuality = 95;

// JFIF counts dots per inch in 16 bits.
constexpr std::int64_t MaxJfifDensity = 65535;

} // namespace

void JpegFormat::write(const ImageWrite& write) const
{
    QImage view = paintViewInBands(write.job, write.banding, write.checks);
    // Qt writes JFIF's density as dots per inch from the dots per metre, rounded, which gives the
    // whole pixels per inch back.
    setPixelsPerInch(view, fileDensity(write, view.width()), MaxJfifDensity);
    writeEncodedFile(view, "jpeg", JpegQuality, write.path, write.special);
}

} // namespace dovrik
