#include "PngFormat.h"

#include "IndexedImage.h"
#include "QtEncoder.h"

#include <limits>
#include <optional>

namespace dovrik {

void PngFormat::write(const ImageWrite& write) const
{
    // The whole image is this function's alone, so setting its density copies no pixel.
    QImage view = paintViewInBands(write.job, write.banding, write.checks);
    // pHYs counts pixels per metre in 31 bits, which Qt's int holds.
    setPixelsPerInch(view, write.pixelsPerInch, std::numeric_limits<std::int64_t>::max());
    writePngFile(view, write.path, write.special);
}

void writePngFile(const QImage& image, const std::string& path, SpecialTarget special)
{
    // A PNG of a render's few colours is written with their palette: the same pixels in a third of
    // the bytes, encoded several times faster. A picture with transparency (the icon) keeps it.
    const std::optional<QImage> indexed = image.hasAlphaChannel() ? std::nullopt : exactlyIndexed(image);
    writeEncodedFile(indexed ? *indexed : image, "png", -1, path, special);
}

} // namespace dovrik
