#include "BitmapWriter.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>
#include <stdexcept>

namespace dovrik {

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t MasksSize = 12;
constexpr std::uint32_t RgbCompression = 0;
constexpr std::uint32_t BitFieldsCompression = 3;

class LittleEndian {
public:
    void u16(std::uint16_t v)
    {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    std::span<const std::uint8_t> span() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

bool isBitCount(std::uint16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A view that breaks these rules is a fault of the source, not of the user's save.
void checkView(const DibView& view, std::int32_t width, std::int32_t height)
{
    if (view.width != width || view.height != height)
        throw std::invalid_argument("WriteBitmapFile: the view's size differs from the source's");
    if (!isBitCount(view.bitCount))
        throw std::invalid_argument("WriteBitmapFile: unsupported bit count");
    if (view.bitFields && view.bitCount != 16 && view.bitCount != 32)
        throw std::invalid_argument("WriteBitmapFile: bit fields need 16 or 32 bits per pixel");
    if (view.bitCount <= 8 && view.colorTable.size() > (std::size_t{1} << view.bitCount))
        throw std::invalid_argument("WriteBitmapFile: colour table larger than the bit count allows");
    const std::int64_t usedBytes = (std::int64_t{width} * view.bitCount + 7) / 8;
    if (view.rowBytes < usedBytes)
        throw std::invalid_argument("WriteBitmapFile: rows overlap");
}

// Without a palette from the source an indexed image would come out black; an even grey ramp
// keeps it readable and gives 1 bit per pixel its black and white.
std::vector<RgbQuad> colorTableFor(const DibView& view)
{
    if (view.bitCount > 8)
        return {};
    if (!view.colorTable.empty())
        return view.colorTable;
    const unsigned entries = 1u << view.bitCount;
    std::vector<RgbQuad> ramp(entries);
    for (unsigned i = 0; i < entries; ++i) {
        const auto level = static_cast<std::uint8_t>(i * 255 / (entries - 1));
        ramp[i] = RgbQuad{level, level, level, 0};
    }
    return ramp;
}

std::array<std::uint32_t, 3> masksFor(const DibView& view)
{
    if (view.masks[0] != 0)
        return view.masks;
    if (view.bitCount == 16)
        return {0xF800, 0x07E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

// Bottom row first, each row padded to its stride. The bits of a last, partly used byte that lie
// beyond the width are cleared along with the pad bytes, so that equal images give equal files.
// The rows go out a block at a time rather than in one write of the whole array: a second copy of a
// large image would double the memory a save needs, and the bytes on disk are the same.
constexpr std::size_t BlockBytes = std::size_t{1} << 20;

std::size_t rowsPerBlockFor(std::size_t stride)
{
    return std::max<std::size_t>(1, BlockBytes / stride);
}

// Taken before anything is written.
std::vector<std::uint8_t> allocateBlock(std::size_t stride, std::size_t height)
{
    try {
        return std::vector<std::uint8_t>(std::min(rowsPerBlockFor(stride), height) * stride);
    } catch (const std::bad_alloc&) {
        throw OutOfResourcesError();
    }
}

void writePixelArray(SafeFileWriter& file, const DibView& view, std::size_t stride,
                     std::vector<std::uint8_t>& block)
{
    const auto width = static_cast<std::size_t>(view.width);
    const auto height = static_cast<std::size_t>(view.height);
    const std::size_t usedBits = width * view.bitCount;
    const std::size_t usedBytes = (usedBits + 7) / 8;
    const unsigned spareBits = static_cast<unsigned>(usedBytes * 8 - usedBits);
    const auto lastByteMask = static_cast<std::uint8_t>(0xFFu << spareBits);
    const std::size_t rowsPerBlock = rowsPerBlockFor(stride);
    for (std::size_t first = 0; first < height; first += rowsPerBlock) {
        const std::size_t rows = std::min(rowsPerBlock, height - first);
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t row = first + i;
            const std::uint8_t* source =
                view.pixels + static_cast<std::ptrdiff_t>(height - 1 - row) * view.rowBytes;
            std::uint8_t* target = block.data() + i * stride;
            std::memcpy(target, source, usedBytes);
            target[usedBytes - 1] &= lastByteMask;
        }
        file.write(block.data(), rows * stride);
    }
}

// Every band is written with the headers of the first, so all must encode their pixels alike.
struct Encoding {
    std::uint16_t bitCount;
    bool bitFields;
    std::array<std::uint32_t, 3> masks;
    std::vector<RgbQuad> colorTable;

    friend bool operator==(const Encoding&, const Encoding&) = default;
};

Encoding encodingOf(const DibView& view)
{
    return {view.bitCount, view.bitFields, view.masks, view.colorTable};
}

// A band ends at bottom and begins above it; a source that hands out anything else is at fault.
void checkBand(const BitmapBands::Band& band, std::int32_t width, std::int32_t bottom)
{
    if (band.top < 0 || band.top >= bottom)
        throw std::invalid_argument("WriteBitmapFile: a band does not end where the rows below it begin");
    if (band.view.pixels == nullptr)
        throw OutOfResourcesError();
    checkView(band.view, width, bottom - band.top);
}

// A whole image is one band.
class WholeBitmap final : public BitmapBands {
public:
    explicit WholeBitmap(const BitmapSource& source) : source_(source) {}
    std::int32_t bitmapWidth() const override { return source_.bitmapWidth(); }
    std::int32_t bitmapHeight() const override { return source_.bitmapHeight(); }
    Band bandAbove(std::int32_t) override { return {source_.deviceIndependentView(), 0}; }

private:
    const BitmapSource& source_;
};

} // namespace

// what() serves logs and debuggers; the text a user reads is made where the error is shown.
OutOfResourcesError::OutOfResourcesError() : std::runtime_error("out of resources")
{
}

void writeBitmapFile(BitmapBands& bands, const std::string& path, SpecialTarget special)
{
    SafeFileWriter file(path, special);

    const std::int32_t width = bands.bitmapWidth();
    const std::int32_t height = bands.bitmapHeight();
    if (width < 0 || height < 0)
        throw std::invalid_argument("WriteBitmapFile: negative image size");
    if (width == 0 || height == 0) {
        file.commit();
        return;
    }

    BitmapBands::Band band = bands.bandAbove(height);
    checkBand(band, width, height);
    const DibView& first = band.view;

    const std::vector<RgbQuad> colorTable = colorTableFor(first);
    const std::uint64_t stride =
        (std::uint64_t{static_cast<std::uint32_t>(width)} * first.bitCount + 31) / 32 * 4;
    const std::uint64_t imageSize = stride * static_cast<std::uint32_t>(height);
    const std::uint32_t headerSize = InfoHeaderSize + (first.bitFields ? MasksSize : 0) +
                                     4 * static_cast<std::uint32_t>(colorTable.size());
    const std::uint64_t fileSize = FileHeaderSize + headerSize + imageSize;
    // The headers hold sizes in 32 bits; a larger image has no bitmap form.
    if (fileSize > UINT32_MAX)
        throw OutOfResourcesError();

    std::vector<std::uint8_t> block =
        allocateBlock(static_cast<std::size_t>(stride), static_cast<std::size_t>(height));

    LittleEndian fileHeader;
    fileHeader.u8('B');
    fileHeader.u8('M');
    fileHeader.u32(static_cast<std::uint32_t>(fileSize));
    fileHeader.u16(0);
    fileHeader.u16(0);
    fileHeader.u32(FileHeaderSize + headerSize);

    LittleEndian infoHeader;
    infoHeader.u32(InfoHeaderSize);
    infoHeader.i32(width);
    infoHeader.i32(height);
    infoHeader.u16(1);
    infoHeader.u16(first.bitCount);
    infoHeader.u32(first.bitFields ? BitFieldsCompression : RgbCompression);
    infoHeader.u32(static_cast<std::uint32_t>(imageSize));
    infoHeader.i32(0);
    infoHeader.i32(0);
    infoHeader.u32(static_cast<std::uint32_t>(colorTable.size()));
    infoHeader.u32(0);

    LittleEndian masks;
    if (first.bitFields)
        for (const std::uint32_t mask : masksFor(first))
            masks.u32(mask);

    LittleEndian table;
    for (const RgbQuad& entry : colorTable) {
        table.u8(entry.blue);
        table.u8(entry.green);
        table.u8(entry.red);
        table.u8(0);
    }

    for (const LittleEndian* part : {&fileHeader, &infoHeader, &masks, &table})
        file.write(part->span().data(), part->span().size());
    const Encoding encoding = encodingOf(first);
    for (;;) {
        writePixelArray(file, band.view, static_cast<std::size_t>(stride), block);
        if (band.top == 0)
            break;
        const std::int32_t bottom = band.top;
        band = bands.bandAbove(bottom);
        checkBand(band, width, bottom);
        if (encodingOf(band.view) != encoding)
            throw std::invalid_argument(
                "WriteBitmapFile: a band's pixel encoding differs from the first band's");
    }
    file.commit();
}

void writeBitmapFile(const BitmapSource& surface, const std::string& path, SpecialTarget special)
{
    WholeBitmap whole(surface);
    writeBitmapFile(whole, path, special);
}

} // namespace dovrik
