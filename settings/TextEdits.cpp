#include "TextEdits.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace dovrik {

void applyEdits(std::string& text, std::span<const TextEdit> edits)
{
    // Stretch k is the text between edit k - 1 and edit k (the last one runs to the end); it moves by
    // what the edits before it add or take away. The stretch before the first edit stays.
    struct Stretch {
        std::size_t begin;
        std::size_t size;
        std::ptrdiff_t shift;
    };
    std::vector<Stretch> stretches;
    stretches.reserve(edits.size());
    std::ptrdiff_t shift = 0;
    for (std::size_t k = 0; k < edits.size(); ++k) {
        shift += static_cast<std::ptrdiff_t>(edits[k].replacement.size()) -
                 static_cast<std::ptrdiff_t>(edits[k].end - edits[k].begin);
        const std::size_t end = k + 1 < edits.size() ? edits[k + 1].begin : text.size();
        stretches.push_back({edits[k].end, end - edits[k].end, shift});
    }
    const std::size_t oldSize = text.size();
    const std::size_t newSize = oldSize + static_cast<std::size_t>(shift);
    if (newSize > oldSize)
        text.resize(newSize);
    char* data = text.data();
    // The stretches that move towards the front go first, front to back, then those that move
    // towards the end, back to front. Since the stretches keep their order, neither overwrites a
    // stretch that has yet to move.
    for (const Stretch& stretch : stretches) {
        if (stretch.shift < 0)
            std::memmove(data + stretch.begin + stretch.shift, data + stretch.begin, stretch.size);
    }
    for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch) {
        if (stretch->shift > 0)
            std::memmove(data + stretch->begin + stretch->shift, data + stretch->begin, stretch->size);
    }
    // The replacements fill the gaps between the stretches, each where its edit now begins.
    std::ptrdiff_t before = 0;
    for (std::size_t k = 0; k < edits.size(); ++k) {
        std::copy(edits[k].replacement.begin(), edits[k].replacement.end(), data + edits[k].begin + before);
        before = stretches[k].shift;
    }
    if (newSize < oldSize)
        text.resize(newSize);
}

} // namespace dovrik
