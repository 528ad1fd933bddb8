#include "JpegFormat.h"

#include "QtEncoder.h"

namespace dovrik {

void JpegFormat::write(const ImageWrite& write) const
{
    QImage view = paintViewInBands(write.job, write.banding, write.checks);
    // Qt writes JFIF's density as dots per inch from the dots per metre, rounded, which gives the
    // whole pixels per inch back.
    setPixelsPerInch(view, fileDensity(write, view.width()), MaxJfifDensity);
    writeEncodedFile(view, "jpeg", JpegQuality, write.path, write.special);
}

} // namespace dovrik
