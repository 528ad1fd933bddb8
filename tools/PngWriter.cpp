#include "PngWriter.h"

#include <QBuffer>
#include <QImageWriter>

namespace dovrik {

void WritePngFile(const QImage& image, const std::string& path, SpecialTarget special)
{
    SafeFileWriter file(path, special);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw WriteError();
    file.Write(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    file.Commit();
}

} // namespace dovrik
