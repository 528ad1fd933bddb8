// The frame view's geometry with any frame text, frame size, eye size and packing: a size read from
// text writes back as the same text's size, an eye is placed whole and centred at the largest whole
// factor or refused, and the two eyes' frames tile the packed frames, left eye first.
#include "FuzzSupport.h"

#include "EyeFrame.h"

#include <algorithm>
#include <array>
#include <string>

using namespace dovrik;

namespace {

constexpr std::array<FramePacking, 4> Packings{FramePacking::SideBySide, FramePacking::SideBySideHalf,
                                               FramePacking::OverUnder, FramePacking::OverUnderHalf};

void checkFrameText(std::string_view text)
{
    const std::optional<FrameSize> size = frameSizeFromText(text);
    if (!size)
        return;
    FUZZ_CHECK(isFrameSize(*size));
    FUZZ_CHECK(frameSizeFromText(frameSizeText(*size)) == size);
}

// An eye inside the frame is enlarged as far as whole factors go and centred, the extra pixel of an
// odd remainder right and below; any other eye is refused.
void checkPlacement(PixelSize eye, PixelSize frame)
{
    const bool fits =
        eye.width >= 1 && eye.height >= 1 && eye.width <= frame.width && eye.height <= frame.height;
    EyePlacement placement;
    try {
        placement = placeEye(eye, frame);
    } catch (const FrameTooSmallError& error) {
        FUZZ_CHECK(!fits);
        FUZZ_CHECK(error.eye() == eye && error.frame() == frame);
        return;
    }
    FUZZ_CHECK(fits);
    const std::int64_t f = placement.factor;
    FUZZ_CHECK(f >= 1);
    FUZZ_CHECK(eye.width * f <= frame.width && eye.height * f <= frame.height);
    FUZZ_CHECK(eye.width * (f + 1) > frame.width || eye.height * (f + 1) > frame.height);
    const std::int64_t spareX = frame.width - eye.width * f - 2 * placement.left;
    const std::int64_t spareY = frame.height - eye.height * f - 2 * placement.top;
    FUZZ_CHECK(placement.left >= 0 && placement.top >= 0);
    FUZZ_CHECK((spareX == 0 || spareX == 1) && (spareY == 0 || spareY == 1));
}

// The eyes' frames lie inside the packed size without overlapping and cover it, each pixel standing
// for whole columns and rows of an eye's frame; the left eye comes first.
void checkPacking(const FrameFormat& format)
{
    const PixelSize packed = packedSize(format);
    const PackedEyeFrame left = packedEyeFrame(format, 0);
    const PackedEyeFrame right = packedEyeFrame(format, 1);
    for (const PackedEyeFrame& eye : {left, right}) {
        FUZZ_CHECK(eye.left >= 0 && eye.top >= 0 && eye.width >= 1 && eye.height >= 1);
        FUZZ_CHECK(eye.left + eye.width <= packed.width && eye.top + eye.height <= packed.height);
        FUZZ_CHECK(eye.width * eye.columnsPerPixel == format.size.width);
        FUZZ_CHECK(eye.height * eye.rowsPerPixel == format.size.height);
    }
    const bool apart = left.left + left.width <= right.left || left.top + left.height <= right.top;
    FUZZ_CHECK(apart);
    FUZZ_CHECK(left.width * left.height + right.width * right.height == packed.width * packed.height);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    // The first byte says how many of the bytes after it are the frame's text.
    const std::size_t textLength = input.byte();
    std::string text;
    for (std::size_t i = 0; i < textLength && !input.empty(); ++i)
        text += static_cast<char>(input.byte());
    checkFrameText(text);

    // Any even frame and any eye, small ones as often as large ones.
    const std::uint8_t mode = input.byte();
    const auto side = [&input, mode](int bits) {
        const std::int32_t value = input.int32();
        return mode & bits ? value : value % 64;
    };
    FrameFormat format;
    format.size.width = std::max(2, (side(1) & 0x7FFFFFFE) % 65536);
    format.size.height = std::max(2, (side(2) & 0x7FFFFFFE) % 65536);
    format.packing = Packings[mode >> 6];
    FUZZ_CHECK(isFrameSize(format.size));
    const PixelSize frame{format.size.width, format.size.height};
    checkPlacement({side(4), side(8)}, frame);
    checkPacking(format);
    return 0;
}
