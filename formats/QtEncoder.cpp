/*
 * Turns a density per inch into the per-metre figure Qt images carry, and runs a picture through a
 * Qt encoder into a byte array before any of it goes to the file. An encoder that fails throws
 * before write and commit are reached.
 */
#include "QtEncoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include <algorithm>
#include <limits>

namespace dovrik {

std::int32_t pixelsPerMetre(std::int64_t pixelsPerInch, std::int64_t largestPerInch)
{
    const std::int64_t perInch = std::min(pixelsPerInch, largestPerInch);
    // 254 per inch are 10,000 per metre; rounded to the nearest (96 to 3780).
    const std::int64_t perMetre = (perInch * 10000 + 127) / 254;
    // Clamped while still 64 bits wide, because the cast alone would change a value beyond 31
    // bits.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(perMetre, std::numeric_limits<std::int32_t>::max()));
}

void setPixelsPerInch(QImage& image, std::int64_t pixelsPerInch, std::int64_t largestPerInch)
{
    const int held = pixelsPerMetre(pixelsPerInch, largestPerInch);
    image.setDotsPerMeterX(held);
    image.setDotsPerMeterY(held);
}

QByteArray encodedImage(const QImage& image, const char* encoder, int quality, const std::string& path)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, encoder);
    writer.setQuality(quality);
    if (!writer.write(image))
        throw WriteError(path, 0); // the encoder's own failure, no system call's
    return encoded;
}

void writeEncodedFile(const QImage& image, const char* encoder, int quality, const std::string& path,
                      SpecialTarget special)
{
    // Constructed ahead of the encoding, so a target refused here costs no encoding, and an
    // exception from encodedImage unwinds past it uncommitted.
    SafeFileWriter file(path, special);
    const QByteArray encoded = encodedImage(image, encoder, quality, path);
    file.write(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    file.commit();
}

} // namespace dovrik
