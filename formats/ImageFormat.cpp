#include "ImageFormat.h"

namespace dovrik {

std::size_t ImageFormat::memory(const ViewPlan& view, const Banding& banding) const
{
    const auto pixels =
        static_cast<std::size_t>(view.size.width()) * static_cast<std::size_t>(view.size.height()) * 4;
    return bandMemory(view.size, banding) + pixels + pixels / 2;
}

} // namespace dovrik
