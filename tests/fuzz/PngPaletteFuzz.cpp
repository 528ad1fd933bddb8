// A PNG file of any small picture, written as the image files are: a picture of at most 256 colours
// goes through its exact palette, a larger one as it is, and either way the file reads back to the
// same pixels and the density the picture had.
#include "FuzzSupport.h"

#include "IndexedImage.h"
#include "PngFormat.h"

#include <QImage>

#include <set>
#include <vector>

using namespace dovrik;

namespace {

std::uint32_t twoBytes(FuzzInput& input)
{
    const std::uint32_t high = input.byte();
    return high << 8 | input.byte();
}

// The picture's size and colours come from the input: the first bytes choose the size and a pool
// of colours, from a few (always a palette) to more than 256 (never one); each pixel picks from it.
QImage pictureFrom(FuzzInput& input)
{
    const int width = 1 + input.byte() % 48;
    const int height = 1 + input.byte() % 48;
    const int poolSize = 1 + static_cast<int>(twoBytes(input) % 400);
    std::vector<QRgb> pool;
    for (int i = 0; i < poolSize; ++i) {
        const int red = input.byte();
        const int green = input.byte();
        const int blue = input.byte();
        pool.push_back(qRgb(red, green, blue));
    }
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, pool[twoBytes(input) % pool.size()]);
    picture.setDotsPerMeterX(1 + static_cast<int>(static_cast<std::uint32_t>(input.int32()) % 100000));
    picture.setDotsPerMeterY(picture.dotsPerMeterX());
    return picture;
}

std::size_t colourCount(const QImage& picture)
{
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return colours.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const QImage picture = pictureFrom(input);

    const std::optional<QImage> indexed = exactlyIndexed(picture);
    FUZZ_CHECK(indexed.has_value() == (colourCount(picture) <= 256));
    if (indexed) {
        FUZZ_CHECK(indexed->format() == QImage::Format_Indexed8);
        FUZZ_CHECK(indexed->colorCount() == static_cast<int>(colourCount(picture)));
        FUZZ_CHECK(indexed->convertToFormat(QImage::Format_RGB32) == picture);
        FUZZ_CHECK(indexed->dotsPerMeterX() == picture.dotsPerMeterX());
    }

    const std::string path = ScratchFolder::path() + "/picture.png";
    writePngFile(picture, path);
    const QImage read(QString::fromStdString(path), "PNG");
    FUZZ_CHECK(read.convertToFormat(QImage::Format_RGB32) == picture);
    FUZZ_CHECK(read.dotsPerMeterX() == picture.dotsPerMeterX());
    FUZZ_CHECK(read.dotsPerMeterY() == picture.dotsPerMeterY());
    return 0;
}
