// One row of an autostereogram linked for any levels, holes among them, and any shape: every
// subpixel takes a root that lies in the row and is free, a linked pair of subpixels shares its
// root, and the same row gives the same roots again after another row has used the scratch.
#include "FuzzSupport.h"

#include "StereogramLinks.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace dovrik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    StereogramRowShape shape;
    shape.width = 1 + input.byte() % 200;
    shape.oversampling = 1 + input.byte() % 8;
    shape.pagePeriod = 0.25 + input.byte() + input.byte() / 256.0;
    shape.levelStep = input.byte() / 8.0;
    shape.crossed = (input.byte() & 1) != 0;
    shape.row = input.byte();
    // Levels of sixteenths, -8 to 8, and a hole for the one byte that means none.
    std::vector<float> levels(static_cast<std::size_t>(shape.width));
    for (float& level : levels) {
        const auto byte = static_cast<std::int8_t>(input.byte());
        level = byte == -128 ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(byte) / 16.0F;
    }
    const std::size_t subpixels = levels.size() * static_cast<std::size_t>(shape.oversampling);
    std::vector<std::int32_t> roots(subpixels);
    StereogramScratch scratch;
    linkStereogramRow(levels, shape, roots, scratch);
    for (std::size_t x = 0; x < subpixels; ++x) {
        FUZZ_CHECK(roots[x] >= 0 && static_cast<std::size_t>(roots[x]) < subpixels);
        FUZZ_CHECK(roots[static_cast<std::size_t>(roots[x])] == roots[x]);
    }

    // Another row through the same scratch, then the first again.
    std::vector<float> flat(levels.size(), 1.0F);
    std::vector<std::int32_t> other(subpixels);
    linkStereogramRow(flat, shape, other, scratch);
    std::vector<std::int32_t> again(subpixels);
    linkStereogramRow(levels, shape, again, scratch);
    FUZZ_CHECK(again == roots);
    return 0;
}
