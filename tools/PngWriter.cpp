/*
 * Encodes the image as PNG wholly in memory, then passes the finished bytes to the safe writer and
 * commits them.
 */
#include "PngWriter.h"

#include <QBuffer>
#include <QImageWriter>

namespace dovrik {

void writePngFile(const QImage& image, const std::string& path, SpecialTarget special)
{
    SafeFileWriter file(path, special);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed encode throws before write and commit, so partial PNG bytes never reach the writer.
    if (!writer.write(image))
        throw WriteError();
    file.write(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    file.commit();
}

} // namespace dovrik
