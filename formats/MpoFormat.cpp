#include "MpoFormat.h"

#include "JpegFormat.h"
#include "QtEncoder.h"

#include <QByteArray>
#include <QImage>

#include <array>
#include <cstdint>
#include <span>

namespace dovrik {

namespace {

constexpr std::uint16_t MpfVersionTag = 0xB000;
constexpr std::uint16_t NumberOfImagesTag = 0xB001;
constexpr std::uint16_t MpEntryTag = 0xB002;
constexpr std::uint16_t IndividualNumberTag = 0xB101;
constexpr std::uint16_t BaseViewpointTag = 0xB204;

constexpr std::uint16_t LongType = 4;
constexpr std::uint16_t UndefinedType = 7;

// "0100": an undefined field's four bytes, in the order they lie, as a big-endian number.
constexpr std::uint32_t MpfVersion = 0x30313030;

// A disparity image (one viewpoint of a stereo set) in JPEG, the image format 0 of the attribute's
// bits 24 to 26. The left eye's is the representative image, the one a viewer of single pictures
// shows.
constexpr std::uint32_t DisparityImage = 0x020002;
constexpr std::uint32_t RepresentativeImage = std::uint32_t{1} << 29;

// Disparity images are numbered from the left. The base viewpoint of an even number of them is the
// left of the two in the middle: for a pair, the left eye's.
constexpr std::uint32_t LeftViewpoint = 1;
constexpr std::uint32_t RightViewpoint = 2;

// The endian mark and the first IFD's offset, which is the header's end. Every offset in the
// segment, and the second picture's in the MP entry, counts from the endian mark.
constexpr std::uint32_t HeaderSize = 8;
// The marker, the length and "MPF\0" before the endian mark.
constexpr std::uint32_t SegmentHeadSize = 8;
constexpr std::uint32_t EntrySize = 16;

constexpr std::uint32_t directorySize(std::uint32_t fields)
{
    return 2 + 12 * fields + 4;
}

constexpr std::uint32_t IndexFields = 3;
constexpr std::uint32_t AttributeFields = 3;
constexpr std::uint32_t EntriesAt = HeaderSize + directorySize(IndexFields);
constexpr std::uint32_t FirstAttributesAt = EntriesAt + 2 * EntrySize;
constexpr std::uint32_t IndexSegmentSize =
    SegmentHeadSize + FirstAttributesAt + directorySize(AttributeFields);

struct Field {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    // The value itself, as it fits in four bytes, or where the value lies.
    std::uint32_t value;
};

// Big-endian, as the header's mark says.
void appendShort(QByteArray& bytes, std::uint16_t value)
{
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value));
}

void appendLong(QByteArray& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>(value >> shift));
}

// The fields in ascending tag order, as TIFF readers expect them; next is 0 after the last IFD.
void appendDirectory(QByteArray& bytes, std::span<const Field> fields, std::uint32_t next)
{
    appendShort(bytes, static_cast<std::uint16_t>(fields.size()));
    for (const Field& field : fields) {
        appendShort(bytes, field.tag);
        appendShort(bytes, field.type);
        appendLong(bytes, field.count);
        appendLong(bytes, field.value);
    }
    appendLong(bytes, next);
}

// The APP2 segment: its marker, its length (which counts itself), "MPF\0", then the MP header, with
// the IFD right after it.
QByteArray mpfSegment(std::uint32_t size)
{
    QByteArray segment("\xFF\xE2", 2);
    appendShort(segment, static_cast<std::uint16_t>(size - 2));
    segment.append("MPF\0", 4);
    segment.append("MM\0\x2A", 4);
    appendLong(segment, HeaderSize);
    return segment;
}

// The picture's number among the viewpoints, and the left eye's as the base they are measured from.
// The settings give no convergence angle and no baseline length, as no camera took the pictures; the
// fields are left out rather than made up.
void appendAttributes(QByteArray& segment, std::uint32_t viewpoint)
{
    const std::array<Field, AttributeFields> attributes{{
        {MpfVersionTag, UndefinedType, 4, MpfVersion},
        {IndividualNumberTag, LongType, 1, viewpoint},
        {BaseViewpointTag, LongType, 1, LeftViewpoint},
    }};
    appendDirectory(segment, attributes, 0);
}

// The first picture's segment, which indexes both pictures: their sizes, each from its SOI to its
// EOI with its own segment, and where the second starts. The first is at offset 0, as the standard
// has it for the picture that holds the index. Neither depends on the other.
QByteArray indexSegment(std::uint32_t firstSize, std::uint32_t secondSize, std::uint32_t secondOffset)
{
    QByteArray segment = mpfSegment(IndexSegmentSize);
    const std::array<Field, IndexFields> index{{
        {MpfVersionTag, UndefinedType, 4, MpfVersion},
        {NumberOfImagesTag, LongType, 1, 2},
        {MpEntryTag, UndefinedType, 2 * EntrySize, EntriesAt},
    }};
    appendDirectory(segment, index, FirstAttributesAt);
    for (const auto& [attribute, size, offset] :
         {std::array{RepresentativeImage | DisparityImage, firstSize, std::uint32_t{0}},
          std::array{DisparityImage, secondSize, secondOffset}}) {
        appendLong(segment, attribute);
        appendLong(segment, size);
        appendLong(segment, offset);
        appendShort(segment, 0);
        appendShort(segment, 0);
    }
    appendAttributes(segment, LeftViewpoint);
    return segment;
}

QByteArray attributeSegment(std::uint32_t viewpoint)
{
    QByteArray segment = mpfSegment(SegmentHeadSize + HeaderSize + directorySize(AttributeFields));
    appendAttributes(segment, viewpoint);
    return segment;
}

// After SOI and the JFIF segment that libjpeg writes next, where readers look for the MPF segment.
qsizetype mpfPlace(const QByteArray& jpeg)
{
    const auto byte = [&jpeg](qsizetype at) { return static_cast<std::uint8_t>(jpeg[at]); };
    if (jpeg.size() >= 6 && byte(2) == 0xFF && byte(3) == 0xE0)
        return 4 + ((byte(4) << 8) | byte(5));
    return 2;
}

// An eye's rows of the over-under view, shared rather than copied, as JpegFormat encodes a view.
QByteArray encodedEye(const QImage& view, int top, std::int32_t pixelsPerInch, const std::string& path)
{
    const int height = view.height() / 2;
    QImage eye(view.constScanLine(top), view.width(), height, view.bytesPerLine(), view.format());
    setPixelsPerInch(eye, pixelsPerInch, MaxJfifDensity);
    return encodedImage(eye, "jpeg", JpegQuality, path);
}

void writeWithSegment(SafeFileWriter& file, const QByteArray& jpeg, qsizetype place,
                      const QByteArray& segment)
{
    file.write(jpeg.constData(), static_cast<std::size_t>(place));
    file.write(segment.constData(), static_cast<std::size_t>(segment.size()));
    file.write(jpeg.constData() + place, static_cast<std::size_t>(jpeg.size() - place));
}

} // namespace

// The over-under view holds both eyes from one render of the pair.
void MpoFormat::write(const ImageWrite& write) const
{
    // A copy of the job shares its text.
    RenderJob eyes = write.job;
    eyes.settings.viewMode = ViewMode::OverUnder;
    const QImage view = paintViewInBands(eyes, write.banding, write.checks);
    SafeFileWriter file(write.path, write.special);
    // Each picture is one eye's, printed at the width asked for.
    const std::int32_t density = fileDensity(write, view.width());
    const QByteArray left = encodedEye(view, 0, density, write.path);
    const QByteArray right = encodedEye(view, view.height() / 2, density, write.path);
    const qsizetype leftPlace = mpfPlace(left);
    const qsizetype rightPlace = mpfPlace(right);
    const QByteArray rightSegment = attributeSegment(RightViewpoint);
    // The image size limit keeps a view within 1 GiB of pixels, and its JPEG pictures within the
    // index's 32-bit sizes and offsets.
    const auto firstSize = static_cast<std::uint32_t>(left.size() + IndexSegmentSize);
    const auto secondSize = static_cast<std::uint32_t>(right.size() + rightSegment.size());
    const auto leftMark = static_cast<std::uint32_t>(leftPlace + SegmentHeadSize);
    writeWithSegment(file, left, leftPlace, indexSegment(firstSize, secondSize, firstSize - leftMark));
    writeWithSegment(file, right, rightPlace, rightSegment);
    file.commit();
}

} // namespace dovrik
