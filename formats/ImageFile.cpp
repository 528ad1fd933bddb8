#include "ImageFile.h"

#include "BitmapWriter.h"
#include "FormatSizeLimit.h"
#include "IndexedImage.h"
#include "SystemColors.h"
#include "ViewBands.h"
#include "WiggleGif.h"

#include <QBuffer>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <array>
#include <limits>

namespace dovrik {

namespace {

struct ImageFileType {
    ImageFileFormat format;
    std::array<const char*, 2> extensions; // without the dot; nullptr where a format has only one
    const char* encoder;                   // Qt's name of the format; nullptr for our bitmap writer
    bool crossed;                          // a stereo file, in cross-eyed order whatever the view
};

constexpr std::array<ImageFileType, 6> ImageFileTypes{{
    {ImageFileFormat::Bmp, {"bmp", nullptr}, nullptr, false},
    {ImageFileFormat::Png, {"png", nullptr}, "png", false},
    {ImageFileFormat::Jpeg, {"jpg", "jpeg"}, "jpeg", false},
    {ImageFileFormat::Jps, {"jps", nullptr}, "jpeg", true},
    {ImageFileFormat::Pns, {"pns", nullptr}, "png", true},
    {ImageFileFormat::Gif, {"gif", nullptr}, nullptr, false},
}};

// Quality 95 keeps the fine strokes of small text and the one-pixel shifts that make the depth.
constexpr int JpegQuality = 95;

const ImageFileType& typeOf(ImageFileFormat format)
{
    return *std::find_if(ImageFileTypes.begin(), ImageFileTypes.end(),
                         [format](const ImageFileType& type) { return type.format == format; });
}

bool isJpeg(const ImageFileType& type)
{
    return type.format == ImageFileFormat::Jpeg || type.format == ImageFileFormat::Jps;
}

// JFIF counts dots per inch in 16 bits; PNG's pHYs counts pixels per metre in 31, which Qt's int holds.
constexpr std::int64_t MaxJfifDensity = 65535;

// Qt's encoders write the image's dots per metre: PNG into pHYs as they stand, JPEG into JFIF as
// dots per inch, rounded, which gives the whole pixels per inch back. A density past what the file's
// field holds is written as the most it holds, where the encoders would wrap it round to a small one.
void setPixelsPerInch(QImage& image, std::int32_t pixelsPerInch, bool jpeg)
{
    const std::int64_t perInch = jpeg ? std::min<std::int64_t>(pixelsPerInch, MaxJfifDensity) : pixelsPerInch;
    // 254 per inch are 10,000 per metre; rounded to the nearest (96 to 3780).
    const std::int64_t perMetre = (perInch * 10000 + 127) / 254;
    const int held = static_cast<int>(std::min<std::int64_t>(perMetre, std::numeric_limits<int>::max()));
    image.setDotsPerMeterX(held);
    image.setDotsPerMeterY(held);
}

// The target is checked before anything is encoded, as the bitmap writer checks it first.
void writeEncoded(const QImage& image, const ImageFileType& type, const std::string& path,
                  SpecialTarget special)
{
    SafeFileWriter file(path, special);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, type.encoder);
    const bool jpeg = isJpeg(type);
    if (jpeg)
        writer.setQuality(JpegQuality);
    // A PNG of a render's few colours is written with their palette: the same pixels in a third of
    // the bytes, encoded several times faster. A picture with transparency (the icon) keeps it.
    const std::optional<QImage> indexed =
        jpeg || image.hasAlphaChannel() ? std::nullopt : exactlyIndexed(image);
    if (!writer.write(indexed ? *indexed : image))
        throw WriteError(path, 0); // the encoder's own failure, no system call's
    file.write(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    file.commit();
}

// The picture a file of format holds, the view's or, for the animation, whose frames show one eye
// each, one eye's, held to the format's limit before any of it is painted.
LaidOutCheck formatCheck(ImageFileFormat format)
{
    return [format](const ViewLayout& view) {
        const PixelSize picture = format == ImageFileFormat::Gif
                                      ? view.layout.geometry.singlePanel
                                      : PixelSize{view.size.width(), view.size.height()};
        checkFormatSize(picture, format);
    };
}

// What painting and writing the view as type holds at most besides the program's own: the bands in
// flight, and for the encoders, which take the picture whole, the picture and about half as much
// again (the palette's copy, the encoder's rows and the encoded bytes; measured on renders of 20 and
// 200 MB, PNG and JPEG alike).
std::size_t memoryFor(const ViewLayout& view, ImageFileFormat format, const Banding& banding)
{
    const std::size_t bands = bandMemory(view.size, banding);
    if (format == ImageFileFormat::Bmp)
        return bands;
    const auto pixels =
        static_cast<std::size_t>(view.size.width()) * static_cast<std::size_t>(view.size.height()) * 4;
    return bands + pixels + pixels / 2;
}

// The checks a file of format makes once the view is laid out: the format's size limit, then, with
// a budget, the reservation of the memory it takes, which lease holds until the file is written.
LaidOutCheck laidOutChecks(ImageFileFormat format, const Banding& banding, MemoryBudget* budget,
                           std::optional<MemoryBudget::Lease>& lease)
{
    return [format, &banding, budget, &lease, sizeCheck = formatCheck(format)](const ViewLayout& view) {
        sizeCheck(view);
        if (budget)
            lease.emplace(budget->reserve(memoryFor(view, format, banding)));
    };
}

// Each eye's picture alone, whatever the view, since the animation is what shows them together:
// the over-under view holds both from one render of the pair. The colours the settings paint with
// cover nearly every pixel; where the picture has too many colours for a GIF's palette, they are
// the ones kept exact.
void writeWiggleFile(const RenderJob& job, const Banding& banding, const std::string& path,
                     SpecialTarget special, const LaidOutCheck& checks)
{
    const RenderSettings& settings = job.settings;
    RenderJob eyes = job;
    eyes.settings.viewMode = ViewMode::OverUnder;
    const QImage view = paintViewInBands(eyes, banding, checks);
    SafeFileWriter file(path, special);
    const std::array<QRgb, 3> named{resolveColor(settings.bgColor).rgb(),
                                    resolveColor(settings.font.color).rgb(),
                                    resolveColor(settings.refColor).rgb()};
    const QByteArray bytes = wiggleGif(view, settings.wiggleMs, named);
    file.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    file.commit();
}

} // namespace

std::optional<ImageFileFormat> formatForExtension(std::string_view extension)
{
    const QString text = QString::fromUtf8(extension);
    for (const ImageFileType& type : ImageFileTypes)
        for (const char* known : type.extensions)
            if (known && text.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
                return type.format;
    return std::nullopt;
}

ImageFileFormat formatForPath(std::string_view path)
{
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    if (dot == std::string_view::npos)
        return ImageFileFormat::Bmp;
    return formatForExtension(name.substr(dot + 1)).value_or(ImageFileFormat::Bmp);
}

void writePngFile(const QImage& image, const std::string& path, SpecialTarget special)
{
    writeEncoded(image, typeOf(ImageFileFormat::Png), path, special);
}

void writeImageFile(const RenderJob& job, ImageFileFormat format, const std::string& path,
                    std::int32_t pixelsPerInch, SpecialTarget special, std::size_t jobs, MemoryBudget* budget)
{
    const Banding banding{jobs};
    std::optional<MemoryBudget::Lease> lease;
    const LaidOutCheck checks = laidOutChecks(format, banding, budget, lease);
    if (format == ImageFileFormat::Gif) {
        writeWiggleFile(job, banding, path, special, checks);
        return;
    }
    const ImageFileType& type = typeOf(format);
    RenderJob shown = job;
    if (type.crossed)
        shown.settings.viewMode = ViewMode::Cross;
    if (!type.encoder) {
        writeViewBitmap(shown, banding, path, special, checks);
        return;
    }
    // The whole image is this function's alone, so setting its density copies no pixel.
    QImage view = paintViewInBands(shown, banding, checks);
    setPixelsPerInch(view, pixelsPerInch, isJpeg(type));
    writeEncoded(view, type, path, special);
}

} // namespace dovrik
