/*
 * Supplies what formats share: the density a file states and a default memory estimate.
 */
#include "ImageFormat.h"

#include "PrintSize.h"

namespace dovrik {

std::int32_t fileDensity(const ImageWrite& write, std::int64_t width)
{
    const std::int32_t mm = write.job.settings.printWidthMm;
    return mm > 0 ? printPixelsPerInch(width, mm) : write.pixelsPerInch;
}

std::size_t ImageFormat::memory(const ViewPlan& view, const Banding& banding) const
{
    // Widened before multiplying, so the product is not computed in int. 1000 by 500 pixels give
    // 2,000,000 bytes here, 3,000,000 with the half added below.
    const auto pixels =
        static_cast<std::size_t>(view.size.width()) * static_cast<std::size_t>(view.size.height()) * 4;
    return bandMemory(view.size, banding) + pixels + pixels / 2;
}

} // namespace dovrik
