#include "BatchLines.h"

#include <algorithm>
#include <utility>

namespace dovrik {

BatchLines::BatchLines(std::string content) : content_(std::move(content))
{
    // Counted first, so that the starts take their room once rather than twice as the vector grows.
    const auto ends = static_cast<std::size_t>(std::count(content_.begin(), content_.end(), '\n'));
    starts_.reserve(ends + (content_.empty() || content_.back() == '\n' ? 0 : 1));
    for (std::size_t start = 0; start < content_.size();) {
        starts_.push_back(static_cast<std::uint32_t>(start));
        const std::size_t end = content_.find('\n', start);
        start = end == std::string::npos ? content_.size() : end + 1;
    }
}

std::string_view BatchLines::operator[](std::size_t index) const
{
    const std::string_view rest = std::string_view(content_).substr(starts_.at(index));
    std::string_view line = rest.substr(0, rest.find('\n'));
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace dovrik
